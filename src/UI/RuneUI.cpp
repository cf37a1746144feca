#include "UI/RuneUI.h"

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "TimeManager.h"
#include "Timer.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(RuneUI);

void RuneUI::Serialize(Platform::FieldReader& r) {
    r("icon", icon)("timerText", timerText).Optional("descriptionText", descriptionText);
}

void RuneUI::Start() {
    // The ticks run while hidden too; UpdateObject only writes while shown.
    if (!registered) {
        registered = true;
        UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
    }
    if (!holder) SetShown(false);
}

void RuneUI::OnDestroy() {
    Release();
    if (registered) UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
    registered = false;
}

void RuneUI::Display(const std::string& iconSprite, const std::string& description,
                     std::function<const Timer*()> timerOf, Platform::Event<>& ended,
                     std::shared_ptr<const void> keepAlive) {
    Release();
    holder = std::move(keepAlive);
    timer = std::move(timerOf);
    if (auto* image = icon.Get()) image->SetSprite(iconSprite);
    if (auto* text = descriptionText.Get()) text->SetText(description);
    endedEvent = &ended;
    endedToken = ended.Subscribe(this, [this] { OnEnded(); });
    SetShown(true);
    UpdateObject(UpdateLayer::Update, 0.0f);
}

void RuneUI::Release() {
    if (endedEvent && endedToken) endedEvent->Unsubscribe(endedToken);
    endedEvent = nullptr;
    endedToken = {};
    timer = nullptr;
    holder.reset();
}

void RuneUI::OnEnded() {
    Release();
    SetShown(false);
}

void RuneUI::SetShown(bool value) { gameObject()->SetActive(value); }

bool RuneUI::IsShown() const { return gameObject()->ActiveSelf(); }

void RuneUI::UpdateObject(UpdateLayer, float) {
    if (!IsShown() || !timer) return;
    const Timer* running = timer();
    if (!running) return;
    if (auto* text = timerText.Get())
        text->SetText(TimeManager::GetStringFromRemainingTime(static_cast<int64_t>(running->RemainingTime())));
}

std::string RuneUI::TimerText() const { return timerText ? timerText->GetText() : std::string(); }
std::string RuneUI::DescriptionText() const { return descriptionText ? descriptionText->GetText() : std::string(); }
std::string RuneUI::IconSprite() const { return icon ? icon->Sprite() : std::string(); }

} // namespace Vorad::UI
