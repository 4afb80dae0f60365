#include "music/track_presets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr int Channels = 16;
constexpr int PercussionChannel = 9; // channel 10, counted from 1
constexpr int PercussionBank = 128;

constexpr uint8_t NoteOn = 0x90;
constexpr uint8_t ControlChange = 0xB0;
constexpr uint8_t ProgramChange = 0xC0;
constexpr uint8_t ChannelPressure = 0xD0;
constexpr uint8_t BankSelect = 0; // its most significant part
constexpr uint8_t LegatoSwitch = 68;
constexpr uint8_t MonoMode = 126;
constexpr uint8_t MetaEvent = 0xFF;
constexpr uint8_t EndOfTrack = 0x2F;
constexpr uint8_t MidiPort = 0x21;

// The bank a channel plays from after a reset.
int FirstBank(int channel)
{
    return channel == PercussionChannel ? PercussionBank : 0;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    bool Byte(uint8_t& out)
    {
        if (AtEnd())
            return false;
        out = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    // A data byte of a channel message: below 128.
    bool Data(uint8_t& out) { return Byte(out) && out < 0x80; }
    bool Number(uint32_t& out, int size)
    {
        out = 0;
        for (int i = 0; i < size; ++i) {
            uint8_t b = 0;
            if (!Byte(b))
                return false;
            out = out << 8 | b;
        }
        return true;
    }
    // A variable-length quantity: at most four bytes, seven bits each.
    bool Quantity(uint32_t& out)
    {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = 0;
            if (!Byte(b))
                return false;
            out = out << 7 | (b & 0x7F);
            if ((b & 0x80) == 0)
                return true;
        }
        return false;
    }
    bool Take(size_t size, std::string_view& out)
    {
        if (size > bytes_.size() - at_)
            return false;
        out = bytes_.substr(at_, size);
        at_ += size;
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// What one channel does in all the tracks.
struct ChannelUse {
    std::set<int> Banks;                 // the banks selected
    std::set<int> Programs;              // the programs named
    std::set<SoundfontPreset> Chosen;    // by program changes after a bank select of the same track
    std::set<int> ChosenFromEarlierBank; // by program changes before any bank select of their track
    // The notes played after a program change of the same track, by what it chose.
    std::map<SoundfontPreset, NotesPlayed> Sounding;
    std::map<int, NotesPlayed> SoundingFromEarlierBank;
    NotesPlayed BeforeProgramChange;
    NotesPlayed All;
    bool SpreadOverTracks = false; // in one file, in more than one of its tracks
};

// A channel as one track leaves it so far: the synthesiser picks a preset
// at a program change, from the bank selected before it, which may be one
// an earlier track (or the reset after one) left.
struct ChannelState {
    std::optional<int> Bank;
    enum class Choice { None, Chosen, FromEarlierBank } Program = Choice::None;
    SoundfontPreset Preset;
};

bool ReadTrack(std::string_view body, std::array<ChannelUse, Channels>& uses, std::array<bool, Channels>& touched)
{
    std::array<ChannelState, Channels> states;
    states[PercussionChannel].Bank = PercussionBank;
    Reader reader(body);
    uint8_t running = 0;
    while (!reader.AtEnd()) {
        uint32_t delta = 0;
        uint8_t first = 0;
        if (!reader.Quantity(delta) || !reader.Byte(first))
            return false;
        if (first == MetaEvent) {
            uint8_t type = 0;
            uint32_t size = 0;
            std::string_view data;
            if (!reader.Byte(type) || !reader.Quantity(size) || !reader.Take(size, data))
                return false;
            if (type == EndOfTrack)
                return true;
            // Another port would play on channels the scan does not count.
            if (type == MidiPort && (size != 1 || data[0] != 0))
                return false;
            continue;
        }
        // System exclusive messages, and anything else of the system's,
        // are not followed.
        if (first >= 0xF0)
            return false;

        uint8_t status = first;
        uint8_t data1 = 0;
        if (first < 0x80) {
            if (running == 0)
                return false;
            status = running;
            data1 = first;
        } else if (!reader.Data(data1)) {
            return false;
        }
        running = status;
        uint8_t data2 = 0;
        const uint8_t kind = status & 0xF0;
        if (kind != ProgramChange && kind != ChannelPressure && !reader.Data(data2))
            return false;

        const int channel = status & 0x0F;
        ChannelUse& use = uses[channel];
        ChannelState& state = states[channel];
        // A channel playing one note at a time glides from note to note
        // through the zones of the first: not followed.
        if (kind == ControlChange && (data1 == MonoMode || (data1 == LegatoSwitch && data2 >= 64)))
            return false;
        if (kind == ControlChange && data1 == BankSelect && channel != PercussionChannel) {
            state.Bank = data2;
            use.Banks.insert(data2);
            touched[channel] = true;
        } else if (kind == ProgramChange) {
            use.Programs.insert(data1);
            if (state.Bank) {
                state.Program = ChannelState::Choice::Chosen;
                state.Preset = SoundfontPreset{*state.Bank, data1};
                use.Chosen.insert(state.Preset);
            } else {
                state.Program = ChannelState::Choice::FromEarlierBank;
                state.Preset.Program = data1;
                use.ChosenFromEarlierBank.insert(data1);
            }
            touched[channel] = true;
        } else if (kind == NoteOn && data2 > 0) {
            use.All.Add(data1, data2);
            touched[channel] = true;
            switch (state.Program) {
            case ChannelState::Choice::None: use.BeforeProgramChange.Add(data1, data2); break;
            case ChannelState::Choice::Chosen: use.Sounding[state.Preset].Add(data1, data2); break;
            case ChannelState::Choice::FromEarlierBank:
                use.SoundingFromEarlierBank[state.Preset.Program].Add(data1, data2);
                break;
            }
        }
    }
    return true;
}

bool ReadFile(std::string_view midi, std::array<ChannelUse, Channels>& uses)
{
    Reader reader(midi);
    std::string_view id;
    uint32_t headerSize = 0;
    std::string_view header;
    if (!reader.Take(4, id) || id != "MThd" || !reader.Number(headerSize, 4) || headerSize < 6
        || !reader.Take(headerSize, header))
        return false;
    Reader fields(header);
    uint32_t format = 0;
    uint32_t trackCount = 0;
    if (!fields.Number(format, 2) || !fields.Number(trackCount, 2) || format > 1)
        return false;

    std::array<int, Channels> tracksTouching = {};
    // Chunks of other kinds between the tracks are passed over, as the
    // synthesiser's player passes over them.
    for (size_t track = 0; track < trackCount;) {
        uint32_t size = 0;
        std::string_view body;
        if (!reader.Take(4, id) || !reader.Number(size, 4) || !reader.Take(size, body))
            return false;
        if (id != "MTrk")
            continue;
        std::array<bool, Channels> touched = {};
        if (!ReadTrack(body, uses, touched))
            return false;
        for (int c = 0; c < Channels; ++c)
            tracksTouching[c] += touched[c] ? 1 : 0;
        ++track;
    }
    for (int c = 0; c < Channels; ++c)
        if (tracksTouching[c] > 1)
            uses[c].SpreadOverTracks = true;
    return true;
}

void AddWithBanks(PresetsToKeep& asked, const std::set<int>& banks, int program, const NotesPlayed& notes)
{
    for (int bank : banks)
        asked[SoundfontPreset{bank, program}].Add(notes);
}

} // namespace

std::optional<PresetsToKeep> PresetsAskedFor(const std::vector<std::string>& tracks)
{
    std::array<ChannelUse, Channels> uses;
    for (const std::string& track : tracks)
        if (!ReadFile(track, uses))
            return std::nullopt;

    PresetsToKeep asked;
    for (int c = 0; c < Channels; ++c) {
        const ChannelUse& use = uses[c];
        if (use.All.Empty())
            continue;
        std::set<int> banks = use.Banks;
        banks.insert(FirstBank(c));
        if (use.SpreadOverTracks) {
            std::set<int> programs = use.Programs;
            programs.insert(0);
            for (int program : programs)
                AddWithBanks(asked, banks, program, use.All);
            continue;
        }
        for (const auto& [preset, notes] : use.Sounding)
            asked[preset].Add(notes);
        for (const auto& [program, notes] : use.SoundingFromEarlierBank)
            AddWithBanks(asked, banks, program, notes);
        if (!use.BeforeProgramChange.Empty()) {
            // Whatever an earlier track left on the channel, or the reset.
            asked[SoundfontPreset{FirstBank(c), 0}].Add(use.BeforeProgramChange);
            for (const SoundfontPreset& preset : use.Chosen)
                asked[preset].Add(use.BeforeProgramChange);
            for (int program : use.ChosenFromEarlierBank)
                AddWithBanks(asked, banks, program, use.BeforeProgramChange);
        }
    }
    return asked;
}

PresetsToKeep PresetsPlayed(const PresetsToKeep& asked, const std::vector<SoundfontPreset>& available)
{
    const std::set<SoundfontPreset> there(available.begin(), available.end());
    PresetsToKeep played;
    for (const auto& [preset, notes] : asked) {
        std::vector<SoundfontPreset> tries = {preset};
        if (preset.Bank == PercussionBank) {
            tries.push_back(SoundfontPreset{PercussionBank, 0});
        } else {
            tries.push_back(SoundfontPreset{0, preset.Program});
            tries.push_back(SoundfontPreset{0, 0});
        }
        const auto found = std::find_if(tries.begin(), tries.end(),
                                        [&](const SoundfontPreset& p) { return there.count(p) != 0; });
        if (found != tries.end())
            played[*found].Add(notes);
    }
    return played;
}

std::optional<std::string> SoundfontForTracks(std::string_view sf2, const std::vector<std::string>& tracks)
{
    if (tracks.empty())
        return std::nullopt;
    const auto asked = PresetsAskedFor(tracks);
    if (!asked)
        return std::nullopt;
    const auto available = SoundfontPresets(sf2);
    if (!available)
        return std::nullopt;
    return SoundfontSubset(sf2, PresetsPlayed(*asked, *available));
}
