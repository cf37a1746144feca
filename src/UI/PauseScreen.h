#pragma once

#include <functional>
#include <memory>

#include "IUpdatable.h"
#include "Platform/Object.h"
#include "UI/ScreenBase.h"

namespace Vorad::UI {

class ButtonUI;

// Stops game time while it is up; continue (or Escape) resumes, exit resumes
// and leaves the round. The wall-clock round timer keeps counting either way.
class PauseScreen : public ScreenBase, public IUpdatable {
public:
    class Parameters : public ScreenParameters {
    public:
        std::function<void()> Exit;
    };

    void Show(std::shared_ptr<ScreenParameters> parameters) override;
    void Hide() override;
    void Serialize(Platform::FieldReader& r) override;
    void UpdateObject(UpdateLayer layer, float deltaTime) override;

    bool IsPausing() const { return pausing; }

protected:
    void OnDestroy() override;

private:
    void OnContinue();
    void OnExit();
    void Subscribe(bool value);
    void Resume();

    Platform::Ref<ButtonUI> continueButton;
    Platform::Ref<ButtonUI> exitButton;
    std::shared_ptr<Parameters> parameters;
    bool subscribed = false;
    bool registered = false;
    bool pausing = false;
};

} // namespace Vorad::UI
