/*
 * Keeps one leaderboard row in step with the champion given to Initialize. While enabled, the row
 * polls that champion on each update, and RefreshScore rebuilds the text only when the state or
 * the whole number behind it has changed. ChangeText then raises Updated, which the panel answers
 * by sorting and calling SetPosition to choose the rank icon. Once the champion's Destroyed event
 * arrives, the row stays frozen until the next Initialize.
 */
#include "UI/LeaderboardLine.h"

#include <algorithm>
#include <limits>

#include "Actors/ChampionActor.h"
#include "Platform/GameObject.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "TimeManager.h"
#include "Timer.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LeaderboardLine);

void LeaderboardLine::IconPair::Serialize(Platform::FieldReader& r) { r("Icon", Icon)("TypeLine", TypeLine); }

void LeaderboardLine::Serialize(Platform::FieldReader& r) {
    r("image", image)("nameText", nameText)("scoreText", scoreText);
    r.Optional("backgroud", backgroud).Optional("iconPairs", iconPairs);
}

void LeaderboardLine::OnEnable() {
    // The flag pairs each AddToUpdate with one RemoveFromUpdate, so a disabled row is not polled.
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void LeaderboardLine::OnDisable() {
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

void LeaderboardLine::OnDestroy() { Unsubscribe(); }

void LeaderboardLine::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    if (auto* champion = championActor.Get())
        champion->Destroyed.Unsubscribe(this, &LeaderboardLine::OnChampionDestroyed);
}

Actors::ChampionActor* LeaderboardLine::Champion() const { return championActor.Get(); }

void LeaderboardLine::Initialize(Actors::ChampionActor* champion) {
    // Has to come before championActor is replaced, because Unsubscribe reaches the old champion
    // through that field.
    Unsubscribe();
    championActor = Platform::Ref<Actors::ChampionActor>(champion);
    isDestroyed = false;
    // RefreshScore produces states 0 to 2, so -1 matches none of them and forces the next update
    // to build the text for the new champion.
    shownState = -1;
    const bool isPlayer = champion && champion->IsPlayerActor();
    playerName = isPlayer ? "You" : champion ? champion->PlayerName() : std::string();
    if (auto* highlight = backgroud.Get()) highlight->SetActive(isPlayer);
    if (auto* label = nameText.Get()) label->SetText(playerName + ":");
    if (champion) {
        champion->Destroyed.Subscribe(this, &LeaderboardLine::OnChampionDestroyed);
        subscribed = true;
    }
}

float LeaderboardLine::RemainingReviveTime(const Actors::ChampionActor& champion) {
    const Timer* timer = champion.ReviveTimer();
    return timer ? timer->RemainingTime() : std::numeric_limits<float>::max();
}

std::string LeaderboardLine::ScoreFor(const Actors::ChampionActor& champion) {
    if (champion.IsDead()) {
        std::string text = "<color=#FF0000>dead";
        // The time is cut to whole seconds and held at 0 or above, so 4.9 is formatted as 4 and
        // -1.5 as 0. Without a timer the text is just "dead".
        if (const Timer* timer = champion.ReviveTimer())
            text += " (" +
                    TimeManager::GetStringFromRemainingTime(
                        std::max<int64_t>(0, static_cast<int64_t>(timer->RemainingTime()))) +
                    ")";
        return text + "</color>";
    }
    return "<color=#FFB614>" + std::to_string(champion.TeamDamage()) + " GEAR</color>";
}

void LeaderboardLine::UpdateObject(UpdateLayer, float) {
    if (isDestroyed) return;
    if (const auto* champion = championActor.Get()) RefreshScore(*champion);
}

void LeaderboardLine::RefreshScore(const Actors::ChampionActor& champion) {
    // 0 alive, 1 dead with a countdown, 2 dead without one.
    int state = 0;
    int64_t value = champion.TeamDamage();
    if (champion.IsDead()) {
        const Timer* timer = champion.ReviveTimer();
        state = timer ? 1 : 2;
        // Truncation makes the countdown change once a second: 12.9 and 12.1 both give 12, and the
        // text is rebuilt when the time falls below 12.
        value = timer ? static_cast<int64_t>(timer->RemainingTime()) : 0;
    }
    // The value alone is not enough: a strength of 5 and a countdown of 5 seconds are the same
    // number but need different texts.
    if (state == shownState && value == shownValue) return;
    shownState = state;
    shownValue = value;
    ChangeText(ScoreFor(champion));
}

void LeaderboardLine::ChangeText(const std::string& newText) {
    auto* label = scoreText.Get();
    // Updated is raised only when the label really changes, which spares the panel needless sorts.
    // A row with no score label therefore never asks for one.
    if (!label || label->GetText() == newText) return;
    label->SetText(newText);
    Updated.Raise();
}

void LeaderboardLine::SetPosition(int index) {
    if (isDestroyed) return;
    const auto* champion = championActor.Get();
    // The cast below relies on P1st, P2nd and P3rd being 0, 1 and 2. Index 2 gives P3rd and index
    // 3 stays Other, while a dead champion gets the Revive icon at any index.
    ETypeLine type = ETypeLine::Other;
    if (!champion || champion->IsDead())
        type = ETypeLine::Revive;
    else if (index >= 0 && index <= 2)
        type = static_cast<ETypeLine>(index);
    if (const std::string* icon = GetIcon(type)) SetIcon(*icon);
}

void LeaderboardLine::OnChampionDestroyed(int) {
    // Set before ChangeText, so that a sort started by Updated already ranks this row among the
    // destroyed, and SetPosition leaves the Dead icon alone.
    isDestroyed = true;
    Unsubscribe();
    ChangeText(DestroyedText);
    if (const std::string* icon = GetIcon(ETypeLine::Dead)) SetIcon(*icon);
}

void LeaderboardLine::SetIcon(const std::string& sprite) {
    if (auto* rank = image.Get()) rank->SetSprite(sprite);
}

// The first matching pair wins. The pointer refers into iconPairs, so it is good only while that
// list is unchanged; on null the callers keep the present icon.
const std::string* LeaderboardLine::GetIcon(ETypeLine typeLine) const {
    for (const IconPair& pair : iconPairs)
        if (pair.TypeLine == typeLine) return &pair.Icon;
    return nullptr;
}

std::string LeaderboardLine::ScoreText() const { return scoreText ? scoreText->GetText() : std::string(); }
std::string LeaderboardLine::NameText() const { return nameText ? nameText->GetText() : std::string(); }
std::string LeaderboardLine::IconSprite() const { return image ? image->Sprite() : std::string(); }
bool LeaderboardLine::IsHighlighted() const { return backgroud && backgroud->ActiveSelf(); }

} // namespace Vorad::UI
