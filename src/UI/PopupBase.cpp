#include "UI/PopupBase.h"

#include "Platform/FieldReader.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(PopupBase);

void PopupBase::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r.Optional("closeButtons", closeButtons);
}

void PopupBase::Show(std::shared_ptr<ScreenParameters> parameters) {
    ScreenBase::Show(std::move(parameters));
    // Through the base's virtual Hide, so a pop-up's own override is the one that runs;
    // dropped first so that showing again does not hide twice per click.
    auto* self = static_cast<ScreenBase*>(this);
    for (const auto& ref : closeButtons) {
        ButtonUI* button = ref.Get();
        if (!button) continue;
        button->Clicked.Unsubscribe(self, &ScreenBase::Hide);
        button->Clicked.Subscribe(self, &ScreenBase::Hide);
    }
}

} // namespace Vorad::UI
