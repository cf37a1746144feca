/*
 * Keeps the lobby tabs and the current tab type in step. Tab clicks arrive with their index,
 * SetTab selects by type, and both update the stored type and every tab before raising ChangeTab,
 * so listeners read the new state.
 */
#include "UI/Lobby/BottomTabPanel.h"

#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "UI/Lobby/LobbyTab.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(BottomTabPanel);

void BottomTabPanel::Serialize(Platform::FieldReader& r) {
    r("tabs", tabs);
    if (tabs.empty()) r.Fail("a tab panel needs at least one tab");
}

void BottomTabPanel::Awake() {
    for (size_t i = 0; i < tabs.size(); ++i) {
        LobbyTab* tab = tabs[i].Get();
        // An empty slot still gets a token, so that tabTokens[i] belongs to tabs[i] in OnDestroy.
        tabTokens.push_back(tab ? tab->Clicked.Subscribe(this, [this, i] { OnTabClicked(i); })
                                : Platform::EventToken{});
    }
}

void BottomTabPanel::OnDestroy() {
    for (size_t i = 0; i < tabs.size() && i < tabTokens.size(); ++i)
        if (LobbyTab* tab = tabs[i].Get()) tab->Clicked.Unsubscribe(tabTokens[i]);
}

void BottomTabPanel::Start() { SetTab(ETabType::Home); }

void BottomTabPanel::SetTab(ETabType type) {
    currentTab = type;
    for (auto& ref : tabs)
        if (LobbyTab* tab = ref.Get()) tab->SetState(tab->TabType() == type);
    // Raised even when the type was already current, as at start with Home.
    ChangeTab.Raise();
}

void BottomTabPanel::OnTabClicked(size_t index) {
    if (index >= tabs.size() || !tabs[index]) return;
    currentTab = tabs[index]->TabType();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (LobbyTab* tab = tabs[i].Get()) tab->SetState(i == index);
    ChangeTab.Raise();
}

} // namespace Vorad::UI
