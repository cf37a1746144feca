/*
 * Turns text such as "BossBank/1" into a bank name and id, and resolves the pair to the entry in
 * that bank. The JSON reader hands its string to Parse, which splits it, checks both halves and
 * calls Get to prove that the entry exists; a failure becomes an AssetError with file and
 * position. The banks must therefore hold their entries before a reference is read.
 */
#include "Actors/ActorConfigRef.h"

#include <charconv>

#include "Actors/BattlerBank.h"
#include "Actors/BossBank.h"
#include "Actors/ChampionBank.h"

namespace Vorad::Actors {

ActorConfig* ActorConfigRef::Get() const {
    if (bank == "ChampionBank") return ChampionBank::Instance()->GetItem(id);
    if (bank == "BattlerBank") return BattlerBank::Instance()->GetItem(id);
    if (bank == "BossBank") return BossBank::Instance()->GetItem(id);
    return nullptr;
}

bool ActorConfigRef::Parse(const std::string& text, ActorConfigRef& out, std::string& error) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        error = "expected 'Bank/id', got '" + text + "'";
        return false;
    }
    // Stored before it is checked, so a failed Parse can leave out partly filled.
    out.bank = text.substr(0, slash);
    if (out.bank != "ChampionBank" && out.bank != "BattlerBank" && out.bank != "BossBank") {
        error = "unknown catalogue '" + out.bank + "' (ChampionBank, BattlerBank or BossBank)";
        return false;
    }
    const char* first = text.data() + slash + 1;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, out.id);
    // The number must use up the whole tail: "BossBank/1x" stops at the x and "BossBank/" has no
    // digits, so both fail.
    if (ec != std::errc() || end != last) {
        error = "bad id in '" + text + "'";
        return false;
    }
    if (!out.Get()) {
        error = "no entry " + std::to_string(out.id) + " in " + out.bank;
        return false;
    }
    return true;
}

} // namespace Vorad::Actors

void Platform::JsonRead<Vorad::Actors::ActorConfigRef>::Read(const nlohmann::json& j,
                                                             Vorad::Actors::ActorConfigRef& out, ReadContext& ctx,
                                                             const std::string& at) {
    // JSON null gives the empty reference, whose Get returns nullptr.
    if (j.is_null()) {
        out = {};
        return;
    }
    std::string text;
    JsonRead<std::string>::Read(j, text, ctx, at);
    std::string error;
    if (!Vorad::Actors::ActorConfigRef::Parse(text, out, error)) throw AssetError(ctx.file, at, error);
}
