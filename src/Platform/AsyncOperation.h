#pragma once

namespace Platform {

// Progress of a scene load or unload. Progress stops at 0.9 while activation is
// held back; it reaches 1 and IsDone once the scene is active.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool value) { allowActivation_ = value; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

} // namespace Platform
