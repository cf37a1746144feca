#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IUpdatable.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/FieldReader.h"
#include "Platform/Object.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Image;
class Text;
} // namespace Platform::UI
namespace Vorad::Actors {
class ChampionActor;
}

namespace Vorad::UI {

// One champion on the battle leaderboard: rank icon, name and army strength,
// or its revive countdown while dead.
class LeaderboardLine : public Platform::Component, public IUpdatable {
public:
    enum class ETypeLine { P1st = 0, P2nd = 1, P3rd = 2, Other = 3, Revive = 4, Dead = 5 };

    struct IconPair {
        // Sprite name of the icon.
        std::string Icon;
        ETypeLine TypeLine = ETypeLine::Other;
        void Serialize(Platform::FieldReader& r);
    };

    static constexpr const char* DestroyedText = "<color=#FF0000>DEAD</color>";

    // The score text changed.
    Platform::Event<> Updated;

    void Initialize(Actors::ChampionActor* champion);
    void SetPosition(int index);
    void ChangeText(const std::string& newText);
    void SetIcon(const std::string& sprite);
    // The icon configured for a line type, or null.
    const std::string* GetIcon(ETypeLine typeLine) const;

    Actors::ChampionActor* Champion() const;
    bool IsDestroyed() const { return isDestroyed; }
    const std::string& PlayerName() const { return playerName; }
    std::string ScoreText() const;
    std::string NameText() const;
    std::string IconSprite() const;
    bool IsHighlighted() const;

    // The score text for the champion's present state.
    static std::string ScoreFor(const Actors::ChampionActor& champion);
    // Remaining revive time, or the largest float without a running countdown.
    static float RemainingReviveTime(const Actors::ChampionActor& champion);

    void UpdateObject(UpdateLayer layer, float deltaTime) override;
    void Serialize(Platform::FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChampionDestroyed(int team);
    void Unsubscribe();
    void RefreshScore(const Actors::ChampionActor& champion);

    Platform::Ref<Platform::UI::Image> image;
    Platform::Ref<Platform::GameObject> backgroud;
    Platform::Ref<Platform::UI::Text> nameText;
    Platform::Ref<Platform::UI::Text> scoreText;
    std::vector<IconPair> iconPairs;

    Platform::Ref<Actors::ChampionActor> championActor;
    std::string playerName;
    bool isDestroyed = false;
    bool subscribed = false;
    // What the score text was last built from; the text is only rebuilt when
    // one of these changes, so a steady frame allocates nothing.
    int shownState = -1;
    int64_t shownValue = 0;
    bool registered = false;
};

} // namespace Vorad::UI

namespace Platform {
template <>
struct EnumNames<Vorad::UI::LeaderboardLine::ETypeLine> {
    using E = Vorad::UI::LeaderboardLine::ETypeLine;
    static constexpr std::pair<const char*, E> values[] = {{"P1st", E::P1st},     {"P2nd", E::P2nd},
                                                           {"P3rd", E::P3rd},     {"Other", E::Other},
                                                           {"Revive", E::Revive}, {"Dead", E::Dead}};
};
} // namespace Platform
