#pragma once

#include <vector>

#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Object.h"
#include "UI/Lobby/ETabType.h"

namespace Vorad::UI {

class LobbyTab;

// The row of lobby tabs: exactly one is selected; a change raises ChangeTab once.
class BottomTabPanel : public Platform::Component {
public:
    Platform::Event<> ChangeTab;

    ETabType CurrentTab() const { return currentTab; }
    void SetTab(ETabType type);
    const std::vector<Platform::Ref<LobbyTab>>& Tabs() const { return tabs; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTabClicked(size_t index);

    std::vector<Platform::Ref<LobbyTab>> tabs;
    std::vector<Platform::EventToken> tabTokens;
    ETabType currentTab = ETabType::Home;
};

} // namespace Vorad::UI
