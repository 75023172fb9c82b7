#pragma once

namespace td {

// The one live instance of a manager type, reached as T::instance. A manager registers itself when it is
// constructed and clears the slot when it is destroyed (only if the slot is still its own).
template <class T>
class SingleMono {
public:
    static inline T* instance = nullptr;

    SingleMono(const SingleMono&) = delete;
    SingleMono& operator=(const SingleMono&) = delete;

protected:
    SingleMono() { instance = static_cast<T*>(this); }
    ~SingleMono() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};

}  // namespace td
