#pragma once

namespace td {

// What the game asks of every manager: a start step once before the first frame, then per-frame work.
class Manager {
public:
    virtual ~Manager() = default;
    virtual void Start() {}
    virtual void Update(float dt) { (void)dt; }
};

}  // namespace td
