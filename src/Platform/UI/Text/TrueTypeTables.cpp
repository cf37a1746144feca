/*
 * Finds the tables of a TrueType font in a block of bytes, checks their sizes and offsets, and
 * then answers lookups of glyphs, advances, kerning and outline soundness straight from those
 * bytes. Open comes first: it runs the reading steps in order, and the lookups rely on the offsets
 * and counts those steps store. The font bytes are viewed, not copied, so they must outlive the
 * object. Kerning is optional, and GPOS lookups take precedence over the older 'kern' pairs.
 * Outline checks run on demand, one glyph at a time, and their verdicts are cached.
 */
#include "Platform/UI/Text/TrueTypeTables.h"

#include <algorithm>
#include <bit>

namespace Platform::UI {

namespace {

// Packs four characters with the first in the top byte, so the result compares directly with a
// big-endian U32 read: "kern" becomes 0x6B65726E. The array size of 5 counts the terminating zero.
constexpr uint32_t Tag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[3]));
}

// Compound glyphs nest rarely more than two deep; the cap bounds stb's recursion.
constexpr int MaxCompoundDepth = 16;

// Each set bit in the low byte of the format adds one 2-byte field, so format 0x0005 makes a
// record of 4 bytes.
int ValueRecordSize(uint16_t format) { return 2 * std::popcount(static_cast<unsigned>(format & 0xFF)); }

// Where XAdvance sits in a value record, or -1 when the record has none.
int XAdvanceOffset(uint16_t format) {
    // Fields are stored in bit order and absent ones take no room, so the offset depends on which
    // of the two placement fields come first: format 0x0004 gives 0, 0x0005 gives 2 and 0x0007
    // gives 4.
    if (!(format & 0x0004)) return -1;
    return 2 * std::popcount(static_cast<unsigned>(format & 0x0003));
}

} // namespace

// Returns an empty string on success, or a phrase meant to follow the font's name, such as "has no
// glyphs". Meant for a fresh object: ReadDirectory keeps table entries that are already present,
// and the GPOS lists are appended to.
std::string TrueTypeTables::Open(std::span<const uint8_t> data) {
    file_ = View{data.data(), data.size()};
    using Step = std::string (TrueTypeTables::*)();
    // The order matters: ReadMetrics needs the table positions from the directory, and
    // ReadGlyphLocations needs the glyph count and offset format that ReadMetrics stores. The
    // first error ends the run.
    for (Step step : {&TrueTypeTables::ReadDirectory, &TrueTypeTables::ReadMetrics, &TrueTypeTables::ReadGlyphLocations,
                      &TrueTypeTables::ReadCharacterMap}) {
        std::string error = (this->*step)();
        if (!error.empty()) return error;
    }
    // These two report no errors: a kerning table in a form they don't read leaves the font
    // usable.
    ReadKernTable();
    ReadGposKerning();
    // CheckOutline indexes this by glyph, so it is sized once the glyph count is final.
    outlines_.assign(glyphCount_, OutlineState::Unknown);
    return {};
}

// The file starts with a 12-byte header, followed by one 16-byte record per table holding tag,
// checksum, offset and length.
std::string TrueTypeTables::ReadDirectory() {
    if (file_.size < 12) return "too short to be a font file";
    const uint32_t version = file_.U32(0);
    if (version == Tag("OTTO")) return "has CFF outlines; only TrueType outlines are supported";
    if (version == Tag("ttcf")) return "is a font collection; only single fonts are supported";
    if (version != 0x00010000 && version != Tag("true")) return "is not a TrueType font";
    const size_t count = file_.U16(4);
    // Covers the records as a whole before the loop reads them; 20 tables need 12 + 320 = 332
    // bytes.
    if (!file_.Has(12, count * 16)) return "table directory runs past the end of the file";
    struct Wanted {
        uint32_t tag;
        Table* table;
    };
    const Wanted wanted[] = {{Tag("head"), &head_}, {Tag("hhea"), &hhea_}, {Tag("maxp"), &maxp_},
                             {Tag("hmtx"), &hmtx_}, {Tag("loca"), &loca_}, {Tag("glyf"), &glyf_},
                             {Tag("cmap"), &cmap_}, {Tag("kern"), &kern_}, {Tag("GPOS"), &gpos_}};
    for (size_t i = 0; i < count; ++i) {
        const size_t record = 12 + i * 16;
        const uint32_t tag = file_.U32(record);
        for (const Wanted& w : wanted) {
            // The first record of a tag wins, as stb_truetype reads it.
            if (w.tag != tag || w.table->Present()) continue;
            const size_t offset = file_.U32(record + 8), length = file_.U32(record + 12);
            // Later code builds views from these offsets and lengths without checking them against
            // the file again. A bad range fails the font even for the optional tables, while tags
            // not listed above are passed over unchecked.
            if (!file_.Has(offset, length)) {
                const char name[] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                                     static_cast<char>(tag >> 8), static_cast<char>(tag), 0};
                return std::string("the '") + name + "' table runs past the end of the file";
            }
            *w.table = Table{offset, length};
        }
    }
    struct Required {
        const char* name;
        const Table* table;
    };
    // 'kern' and 'GPOS' are not listed here because a font without kerning is still accepted.
    for (const Required& r :
         {Required{"head", &head_}, Required{"hhea", &hhea_}, Required{"maxp", &maxp_}, Required{"hmtx", &hmtx_},
          Required{"loca", &loca_}, Required{"glyf", &glyf_}, Required{"cmap", &cmap_}}) {
        if (!r.table->Present()) return std::string("has no '") + r.name + "' table";
    }
    return {};
}

std::string TrueTypeTables::ReadMetrics() {
    // The length check covers the fields read below, the last of which is at offset 50.
    if (head_.length < 54 || file_.U32(head_.offset + 12) != 0x5F0F3CF5) return "has a damaged 'head' table";
    unitsPerEm_ = file_.U16(head_.offset + 18);
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return "has an invalid units-per-em value";
    const int16_t locFormat = file_.S16(head_.offset + 50);
    if (locFormat != 0 && locFormat != 1) return "has an unknown glyph location format";
    // Decides how 'loca' entries are read from here on: 4-byte offsets, or 2-byte values holding
    // half the offset.
    longOffsets_ = locFormat == 1;

    if (maxp_.length < 6) return "has a damaged 'maxp' table";
    glyphCount_ = file_.U16(maxp_.offset + 4);
    if (glyphCount_ == 0) return "has no glyphs";

    if (hhea_.length < 36) return "has a damaged 'hhea' table";
    ascent_ = file_.S16(hhea_.offset + 4);
    descent_ = file_.S16(hhea_.offset + 6);
    lineGap_ = file_.S16(hhea_.offset + 8);
    horizontalMetrics_ = file_.U16(hhea_.offset + 34);
    // Advance subtracts one from this count, and the size check below subtracts it from the glyph
    // count; zero or too large a value would wrap around.
    if (horizontalMetrics_ == 0 || horizontalMetrics_ > glyphCount_) return "has a damaged 'hhea' table";
    // The first horizontalMetrics_ glyphs have an advance and a side bearing (4 bytes), the rest a
    // bearing alone (2 bytes). With 100 glyphs and 90 metrics that is 360 + 20 = 380 bytes.
    if (hmtx_.length < 4 * size_t{horizontalMetrics_} + 2 * size_t{glyphCount_ - horizontalMetrics_})
        return "has a truncated 'hmtx' table";
    return {};
}

// Checks the whole location table once, so that GlyphSpan can read any glyph's start and end
// without further checks.
std::string TrueTypeTables::ReadGlyphLocations() {
    const size_t entry = longOffsets_ ? 4 : 2;
    // There is one entry more than there are glyphs, because a glyph ends where the next entry
    // begins.
    if (loca_.length < (size_t{glyphCount_} + 1) * entry) return "has a truncated 'loca' table";
    size_t previous = 0;
    for (size_t g = 0; g <= glyphCount_; ++g) {
        const size_t at = loca_.offset + g * entry;
        const size_t offset = longOffsets_ ? file_.U32(at) : size_t{file_.U16(at)} * 2;
        // Offsets must not fall, or the length CheckOutline computes as end minus start would
        // wrap. Equal neighbours are fine and mean a blank glyph; an offset equal to the table
        // length is a valid end.
        if (offset < previous || offset > glyf_.length) return "has glyph locations outside the 'glyf' table";
        previous = offset;
    }
    return {};
}

// Goes through the encoding records and keeps the best Unicode subtable in a format GlyphIndex can
// read. A damaged or unsupported subtable is skipped, so it doesn't spoil a good one elsewhere in
// the list.
std::string TrueTypeTables::ReadCharacterMap() {
    const View cmap{file_.bytes + cmap_.offset, cmap_.length};
    const size_t count = cmap.U16(2);
    if (!cmap.Has(4, count * 8)) return "has a damaged 'cmap' table";
    int bestScore = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t record = 4 + i * 8;
        const uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
        const size_t at = cmap.U32(record + 4);
        if (!cmap.Has(at, 8)) continue;
        const uint16_t format = cmap.U16(at);
        size_t length = 0;
        if (format == 4) {
            // Some fonts overstate a format 4 length; what lies inside the table is enough.
            length = std::min<size_t>(cmap.U16(at + 2), cmap.size - at);
            const size_t segments2 = cmap.U16(at + 6);
            // The field holds twice the segment count, which is also the byte size of each of the
            // four segment arrays. Three segments give 6, so at least 16 + 24 = 40 bytes are
            // needed.
            if (segments2 == 0 || segments2 % 2 != 0 || length < 16 + 4 * segments2) continue;
        } else if (format == 12) {
            length = cmap.U32(at + 4);
            if (!cmap.Has(at, length) || length < 16) continue;
            const size_t groups = cmap.U32(at + 12);
            // Each group takes 12 bytes after a 16-byte header. Dividing the room left, rather
            // than multiplying the count, avoids overflow with a huge count.
            if (groups > (length - 16) / 12) continue;
        } else {
            continue;
        }
        // Format 12 ranks above format 4 because it reaches characters past U+FFFF. Other
        // combinations stay at 0 and are not chosen.
        int score = 0;
        if (format == 12 && (platform == 3 && encoding == 10))
            score = 4;
        else if (format == 12 && platform == 0)
            score = 3;
        else if (format == 4 && platform == 3 && encoding == 1)
            score = 2;
        else if (format == 4 && platform == 0)
            score = 1;
        // Strictly greater, so the first of equally ranked subtables is kept.
        if (score > bestScore) {
            bestScore = score;
            charMap_ = cmap_.offset + at;
            charMapFormat_ = format;
            charMapLength_ = length;
        }
    }
    if (bestScore == 0) return "has no Unicode character map";
    return {};
}

// Returns 0, the missing glyph, for a character the font doesn't map. Both formats use a binary
// search, which relies on the segments or groups being sorted by character.
uint32_t TrueTypeTables::GlyphIndex(char32_t cp) const {
    if (charMapFormat_ == 0) return 0;
    const View map{file_.bytes + charMap_, charMapLength_};
    uint32_t glyph = 0;
    if (charMapFormat_ == 4) {
        if (cp > 0xFFFF) return 0;
        const size_t segments = map.U16(6) / 2;
        // The arrays follow a 14-byte header, with 2 bytes of padding after the end codes. For two
        // segments, ends is 14, starts 20, deltas 24 and ranges 28.
        const size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                     ranges = deltas + 2 * segments;
        // The first segment whose end is at or past the character.
        size_t lo = 0, hi = segments;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (map.U16(ends + 2 * mid) < cp)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == segments) return 0;
        const uint16_t start = map.U16(starts + 2 * lo);
        // The character falls in the gap before this segment.
        if (cp < start) return 0;
        const uint16_t delta = map.U16(deltas + 2 * lo), rangeOffset = map.U16(ranges + 2 * lo);
        if (rangeOffset == 0) {
            // The sum wraps at 16 bits, which lets a delta act as a negative number: character 65
            // with delta 0xFFE3 (-29) gives glyph 36.
            glyph = (cp + delta) & 0xFFFF;
        } else {
            // The offset counts from the idRangeOffset entry itself, into glyphIdArray.
            const uint16_t id = map.U16(ranges + 2 * lo + rangeOffset + 2 * (cp - start));
            // An id of 0 means missing and must not have the delta added, or it would turn into
            // some other glyph.
            glyph = id == 0 ? 0 : (id + delta) & 0xFFFF;
        }
    } else {
        size_t lo = 0, hi = map.U32(12);
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const size_t group = 16 + 12 * mid;
            const uint32_t first = map.U32(group), last = map.U32(group + 4);
            if (cp < first) {
                hi = mid;
            } else if (cp > last) {
                lo = mid + 1;
            } else {
                // Glyphs run in step with characters inside a group: if it starts at U+1F600 with
                // glyph 500, U+1F602 is glyph 502.
                glyph = map.U32(group + 8) + (cp - first);
                break;
            }
        }
    }
    // A map can name glyphs the font doesn't have; these become 0 too, so the result is a valid
    // index.
    return glyph < glyphCount_ ? glyph : 0;
}

// The result is in font units. An unknown glyph gets the advance of glyph 0.
int TrueTypeTables::Advance(uint32_t glyph) const {
    if (glyph >= glyphCount_) glyph = 0;
    // Glyphs past the last full metric share its advance: with 90 metrics, glyph 95 uses entry 89.
    const uint32_t metric = std::min(glyph, horizontalMetrics_ - 1);
    return file_.U16(hmtx_.offset + 4 * size_t{metric});
}

void TrueTypeTables::ReadKernTable() {
    if (!kern_.Present()) return;
    const View kern{file_.bytes + kern_.offset, kern_.length};
    // Only the common form is read: version 0, first subtable horizontal format 0.
    if (kern.U16(0) != 0 || kern.U16(2) == 0) return;
    const uint16_t coverage = kern.U16(4 + 4);
    // The high byte is the subtable format. Of the low three bits, horizontal must be set, and
    // minimum and cross-stream must be clear.
    if ((coverage >> 8) != 0 || (coverage & 0x07) != 0x01) return;
    const uint32_t pairs = kern.U16(4 + 6);
    // Pairs start after the 4-byte table header and 14 bytes of subtable header; each is 6 bytes:
    // left glyph, right glyph, value.
    if (!kern.Has(4 + 14, size_t{pairs} * 6)) return;
    kernPairs_ = kern_.offset + 4 + 14;
    kernPairCount_ = pairs;
}

// Collects the pair-adjustment subtables behind the 'kern' features into one flat list,
// pairSubtables_, with lookupEnds_ marking where each lookup's share stops. Offsets in GPOS count
// from the structure that holds them, hence the sums from features, lookups, lookup and subtable.
void TrueTypeTables::ReadGposKerning() {
    if (!gpos_.Present()) return;
    const View gpos{file_.bytes + gpos_.offset, gpos_.length};
    if (gpos.U16(0) != 1) return;
    const size_t features = gpos.U16(6), lookups = gpos.U16(8);
    if (features == 0 || lookups == 0) return;

    std::vector<uint16_t> kernLookups;
    const size_t featureCount = gpos.U16(features);
    for (size_t i = 0; i < featureCount; ++i) {
        const size_t record = features + 2 + 6 * i;
        if (!gpos.Has(record, 6)) return;
        if (gpos.U32(record) != Tag("kern")) continue;
        const size_t feature = features + gpos.U16(record + 4);
        const size_t indices = gpos.U16(feature + 2);
        for (size_t k = 0; k < indices; ++k) {
            if (!gpos.Has(feature + 4 + 2 * k, 2)) break;
            kernLookups.push_back(gpos.U16(feature + 4 + 2 * k));
        }
    }
    // Lookups apply in list order, each once, whichever scripts ask for them.
    std::sort(kernLookups.begin(), kernLookups.end());
    // Several features may name the same lookup, and its value would then be added more than once:
    // 3, 1, 3 becomes 1, 3.
    kernLookups.erase(std::unique(kernLookups.begin(), kernLookups.end()), kernLookups.end());

    const size_t lookupCount = gpos.U16(lookups);
    for (uint16_t index : kernLookups) {
        if (index >= lookupCount) continue;
        const size_t lookup = lookups + gpos.U16(lookups + 2 + 2 * size_t{index});
        const uint16_t type = gpos.U16(lookup);
        const size_t subtables = gpos.U16(lookup + 4);
        for (size_t s = 0; s < subtables; ++s) {
            size_t subtable = lookup + gpos.U16(lookup + 6 + 2 * s);
            if (type == 9) {
                // Extension: a 32-bit offset to the real subtable.
                if (gpos.U16(subtable) != 1 || gpos.U16(subtable + 2) != 2) continue;
                subtable += gpos.U32(subtable + 4);
            } else if (type != 2) {
                // The type belongs to the whole lookup, so its other subtables can't be pair
                // adjustments either.
                break;
            }
            // 16 bytes hold the fixed part of a format 2 subtable, the longer of the two headers
            // PairAdjustment reads.
            if (gpos.Has(subtable, 16) && subtable <= UINT32_MAX)
                pairSubtables_.push_back(static_cast<uint32_t>(subtable));
        }
        if (lookupEnds_.empty() || lookupEnds_.back() != pairSubtables_.size())
            lookupEnds_.push_back(static_cast<uint32_t>(pairSubtables_.size()));
    }
}

// Returns the change to the left glyph's advance in font units, or 0 when nothing names the pair.
// Values add up across GPOS lookups, but once a lookup has been recorded the 'kern' pairs are not
// consulted.
int TrueTypeTables::Kerning(uint32_t left, uint32_t right) const {
    if (!lookupEnds_.empty()) {
        int total = 0;
        size_t s = 0;
        // Ends of 2 and 5 mean that subtables 0 and 1 form the first lookup, and 2 to 4 the
        // second.
        for (uint32_t end : lookupEnds_) {
            // The first subtable that covers the pair settles this lookup.
            for (; s < end; ++s) {
                int value = 0;
                if (PairAdjustment(pairSubtables_[s], left, right, value)) {
                    total += value;
                    break;
                }
            }
            // After a match, skips what is left of this lookup, so the next one starts at its own
            // first subtable.
            s = end;
        }
        return total;
    }
    if (kernPairCount_ == 0) return 0;
    // Matches the first four bytes of a pair read as one number, so a single comparison orders by
    // left glyph, then right. Glyphs 36 and 57 give 0x00240039.
    const uint32_t key = left << 16 | right;
    size_t lo = 0, hi = kernPairCount_;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const uint32_t probe = file_.U32(kernPairs_ + 6 * mid);
        if (probe < key)
            lo = mid + 1;
        else if (probe > key)
            hi = mid;
        else
            return file_.S16(kernPairs_ + 6 * mid + 4);
    }
    return 0;
}

// True means this subtable settles the pair, even with a value of 0, and Kerning then looks no
// further in the lookup. The value is the left glyph's XAdvance; other adjustments in the records
// are not applied.
bool TrueTypeTables::PairAdjustment(size_t sub, uint32_t left, uint32_t right, int& value) const {
    const View gpos{file_.bytes + gpos_.offset, gpos_.length};
    const uint16_t format = gpos.U16(sub);
    const int coverage = CoverageIndex(sub + gpos.U16(sub + 2), left);
    if (coverage < 0) return false;
    const uint16_t format1 = gpos.U16(sub + 4), format2 = gpos.U16(sub + 6);
    // The second glyph's record isn't used, but its size is needed to step from one entry to the
    // next.
    const size_t size1 = ValueRecordSize(format1), size2 = ValueRecordSize(format2);
    const int xAdvance = XAdvanceOffset(format1);
    // Format 1 lists pairs one by one: the coverage index picks the left glyph's set, whose
    // records are sorted by right glyph.
    if (format == 1) {
        if (static_cast<size_t>(coverage) >= gpos.U16(sub + 8)) return false;
        const size_t set = sub + gpos.U16(sub + 10 + 2 * static_cast<size_t>(coverage));
        const size_t record = 2 + size1 + size2;
        size_t lo = 0, hi = gpos.U16(set);
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const size_t at = set + 2 + record * mid;
            const uint16_t second = gpos.U16(at);
            if (second < right) {
                lo = mid + 1;
            } else if (second > right) {
                hi = mid;
            } else {
                value = xAdvance < 0 ? 0 : gpos.S16(at + 2 + static_cast<size_t>(xAdvance));
                return true;
            }
        }
        // Left glyph covered but pair not listed: a later subtable of the same lookup may still
        // have it.
        return false;
    }
    // Format 2 is a grid of glyph classes. A covered left glyph with both classes in range counts
    // as settled, whatever the cell holds.
    if (format == 2) {
        const int class1 = GlyphClass(sub + gpos.U16(sub + 8), left);
        const int class2 = GlyphClass(sub + gpos.U16(sub + 10), right);
        const size_t class1Count = gpos.U16(sub + 12), class2Count = gpos.U16(sub + 14);
        if (static_cast<size_t>(class1) >= class1Count || static_cast<size_t>(class2) >= class2Count) return false;
        // Cells are stored row by row, one row per left class. With classes 2 and 3, five right
        // classes and 2-byte cells, the value is at 16 + 13 * 2 = 42 from the subtable.
        const size_t at =
            sub + 16 + (static_cast<size_t>(class1) * class2Count + static_cast<size_t>(class2)) * (size1 + size2);
        value = xAdvance < 0 ? 0 : gpos.S16(at + static_cast<size_t>(xAdvance));
        return true;
    }
    return false;
}

// Gives the glyph's position in the coverage order, or -1 when it isn't covered. Format 1 is a
// sorted glyph list, where the position is the index itself; format 2 has sorted ranges that store
// the index of their first glyph, so in a range from 10 with index 5, glyph 12 gets 7.
int TrueTypeTables::CoverageIndex(size_t at, uint32_t glyph) const {
    const View gpos{file_.bytes + gpos_.offset, gpos_.length};
    const uint16_t format = gpos.U16(at);
    size_t lo = 0, hi = gpos.U16(at + 2);
    if (format == 1) {
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const uint16_t probe = gpos.U16(at + 4 + 2 * mid);
            if (probe < glyph)
                lo = mid + 1;
            else if (probe > glyph)
                hi = mid;
            else
                return static_cast<int>(mid);
        }
    } else if (format == 2) {
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const size_t range = at + 4 + 6 * mid;
            const uint16_t first = gpos.U16(range), last = gpos.U16(range + 2);
            if (glyph < first)
                hi = mid;
            else if (glyph > last)
                lo = mid + 1;
            else
                return gpos.U16(range + 4) + static_cast<int>(glyph - first);
        }
    }
    return -1;
}

// Format 1 is an array of classes for consecutive glyphs; format 2 has sorted ranges with one
// class each.
int TrueTypeTables::GlyphClass(size_t at, uint32_t glyph) const {
    const View gpos{file_.bytes + gpos_.offset, gpos_.length};
    const uint16_t format = gpos.U16(at);
    if (format == 1) {
        const uint32_t first = gpos.U16(at + 2), count = gpos.U16(at + 4);
        if (glyph >= first && glyph < first + count) return gpos.U16(at + 6 + 2 * size_t{glyph - first});
    } else if (format == 2) {
        size_t lo = 0, hi = gpos.U16(at + 2);
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const size_t range = at + 4 + 6 * mid;
            const uint16_t first = gpos.U16(range), last = gpos.U16(range + 2);
            if (glyph < first)
                hi = mid;
            else if (glyph > last)
                lo = mid + 1;
            else
                return gpos.U16(range + 4);
        }
    }
    return 0; // glyphs no range names are class 0
}

// Gives the glyph's byte range in the file. Start equals end for a blank glyph, and both are left
// untouched when the result is false.
bool TrueTypeTables::GlyphSpan(uint32_t glyph, size_t& start, size_t& end) const {
    if (glyph >= glyphCount_) return false;
    const size_t at = loca_.offset + size_t{glyph} * (longOffsets_ ? 4 : 2);
    const size_t entry = longOffsets_ ? 4 : 2;
    start = glyf_.offset + (longOffsets_ ? file_.U32(at) : size_t{file_.U16(at)} * 2);
    end = glyf_.offset + (longOffsets_ ? file_.U32(at + entry) : size_t{file_.U16(at + entry)} * 2);
    return true;
}

// The first call for a glyph does the work and later ones read the cached verdict. It writes that
// cache although it is const, so threads sharing the object must take turns.
bool TrueTypeTables::OutlineIsSound(uint32_t glyph) const { return CheckOutline(glyph, 0); }

// Checks that an outline's data fits its byte range, following compound glyphs into their
// components. A compound is sound when its own records fit and every component is sound.
bool TrueTypeTables::CheckOutline(uint32_t glyph, int depth) const {
    if (glyph >= glyphCount_ || depth > MaxCompoundDepth) return false;
    OutlineState& state = outlines_[glyph];
    if (state == OutlineState::Sound) return true;
    if (state == OutlineState::Broken || state == OutlineState::Checking) return false; // a cycle is broken too
    // Set before descending, so that a component leading back here meets Checking and stops
    // instead of recursing on.
    state = OutlineState::Checking;

    bool sound = false;
    size_t start = 0, end = 0;
    GlyphSpan(glyph, start, end);
    const size_t length = end - start;
    if (length == 0) {
        sound = true; // blank, like a space
    } else if (length >= 10 && file_.S16(start + 2) <= file_.S16(start + 6) &&
               file_.S16(start + 4) <= file_.S16(start + 8)) {
        const int contours = file_.S16(start);
        if (contours >= 0) {
            sound = CheckSimpleOutline(start, length, contours);
        } else {
            // Compound: components placed by x/y offsets (stb_truetype handles no other kind).
            size_t at = 10;
            uint16_t flags = 0;
            sound = true;
            do {
                if (length < at + 4) {
                    sound = false;
                    break;
                }
                flags = file_.U16(start + at);
                const uint16_t component = file_.U16(start + at + 2);
                // Skips the flags, the component index and the two offsets, which are words or
                // bytes; below, a scale adds 2 bytes, separate x and y scales 4, and a full matrix
                // 8. Flags 0x0023 take 8 bytes in all.
                at += 4 + ((flags & 0x0001) ? 4 : 2);
                if (flags & 0x0008)
                    at += 2;
                else if (flags & 0x0040)
                    at += 4;
                else if (flags & 0x0080)
                    at += 8;
                // The length is tested before descending, so a record cut short fails without
                // visiting its component.
                if (!(flags & 0x0002) || at > length || !CheckOutline(component, depth + 1)) {
                    sound = false;
                    break;
                }
            } while (flags & 0x0020);
        }
    }
    // The paths after Checking was set all come through here, so that state doesn't outlast the
    // call.
    state = sound ? OutlineState::Sound : OutlineState::Broken;
    return sound;
}

// Walks the flags to work out how many coordinate bytes must follow, without decoding the
// coordinates.
bool TrueTypeTables::CheckSimpleOutline(size_t start, size_t length, int contours) const {
    if (contours == 0) return true;
    // Past the header and the end-point array, where the 2-byte instruction length sits.
    size_t at = 10 + 2 * static_cast<size_t>(contours);
    if (length < at + 2) return false;
    // End points must rise; a contour of one point must be on the curve, since stb
    // looks one point ahead of a contour that starts off it.
    int previous = -1;
    for (int c = 0; c < contours; ++c) {
        const int endPoint = file_.U16(start + 10 + 2 * static_cast<size_t>(c));
        if (endPoint <= previous) return false;
        previous = endPoint;
    }
    // End points are point indices counted from 0, so the last one gives the number of points.
    const size_t points = static_cast<size_t>(previous) + 1;
    at += 2 + file_.U16(start + at); // instructions
    if (at > length) return false;

    size_t xBytes = 0, yBytes = 0, point = 0;
    int contour = 0;
    size_t contourStart = 0;
    while (point < points) {
        if (at >= length) return false;
        const uint8_t flags = file_.bytes[start + at++];
        size_t repeat = 1;
        if (flags & 0x08) {
            if (at >= length) return false;
            // The byte after a repeat flag counts extra uses: 3 means the flags hold for 4 points.
            repeat += file_.bytes[start + at++];
        }
        // A repeat count may reach past the last point; stopping there also keeps contour within
        // the end-point array.
        for (size_t r = 0; r < repeat && point < points; ++r, ++point) {
            const size_t contourEnd = file_.U16(start + 10 + 2 * static_cast<size_t>(contour));
            if (point == contourStart && contourEnd == contourStart && !(flags & 0x01)) return false;
            if (point == contourEnd) {
                ++contour;
                contourStart = point + 1;
            }
            // A short coordinate takes 1 byte. Otherwise the second flag means "same as before"
            // and takes none, and without it the coordinate takes 2.
            xBytes += (flags & 0x02) ? 1 : ((flags & 0x10) ? 0 : 2);
            yBytes += (flags & 0x04) ? 1 : ((flags & 0x20) ? 0 : 2);
        }
    }
    // The x and then y coordinates follow the flags, and spare bytes at the end are allowed. One
    // contour of 4 points without instructions or repeats, with 2-byte x and 1-byte y, needs 18 +
    // 8 + 4 = 30 bytes.
    return at + xBytes + yBytes <= length;
}

} // namespace Platform::UI
