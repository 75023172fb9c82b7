#pragma once

namespace td {

// The one live instance of a manager type, reached as T::instance. The game registers each manager the moment
// its constructor has finished (a base class cannot name its derived object before that object exists), and the
// slot is cleared when the manager is destroyed, if it is still its own.
template <class T>
class SingleMono {
public:
    static inline T* instance = nullptr;

    static void Register(T& manager) {
        instance = &manager;
        self_ = &manager;
    }

    SingleMono(const SingleMono&) = delete;
    SingleMono& operator=(const SingleMono&) = delete;

protected:
    SingleMono() = default;
    ~SingleMono() {
        if (self_ == this) {
            instance = nullptr;
            self_ = nullptr;
        }
    }

private:
    static inline SingleMono* self_ = nullptr;
};

}  // namespace td
