// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The source ids and the tables indexed by them.

#include <optional>

// The sources, numbered as the settings file stores the tracked one
// (TrackingSource) and as every table lists them.
enum class SourceId : int {
    Moon = 0,
    Sun = 1,
    Mercury = 2,
    Venus = 3,
    Mars = 4,
    Jupiter = 5,
    Saturn = 6,
    Uranus = 7,
    Neptune = 8,
    Pluto = 9,
    SagittariusA = 10,
    CassiopeiaA = 11,
    CygnusA = 12,
    TaurusA = 13,
    VirgoA = 14,
    CentaurusA = 15,
    OrionM42 = 16,
    M17 = 17,
    PerseusA = 18,
    Aquarius = 19,
    Leo = 20,
    Pictor = 21,
    UserAzEl = 22,
    UserRaDec = 23
};

constexpr int SourceCount = 24;

// A source's number: its row in every table in SourceId order and the
// TrackingSource value stored for it.
constexpr int SourceIndex(SourceId id)
{
    return static_cast<int>(id);
}

// The one way from a number to a source: 0-23 name the sources in SourceId
// order; any other number (a settings file's stray value, a row that is no
// source's) names none and gives std::nullopt.
constexpr std::optional<SourceId> SourceIdOf(int number)
{
    if (number < 0 || number >= SourceCount)
        return std::nullopt;
    return static_cast<SourceId>(number);
}

// The sources from first to last, both included, in SourceId order:
// for (SourceId id : SourceIds()) visits all 24.
class SourceIds {
public:
    class Iterator {
    public:
        constexpr explicit Iterator(int number)
            : Number(number)
        { }
        constexpr SourceId operator*() const { return static_cast<SourceId>(Number); }
        constexpr Iterator& operator++()
        {
            ++Number;
            return *this;
        }
        constexpr bool operator!=(const Iterator& other) const { return Number != other.Number; }

    private:
        int Number;
    };

    constexpr SourceIds()
        : SourceIds(SourceId::Moon, SourceId::UserRaDec)
    { }
    constexpr SourceIds(SourceId first, SourceId last)
        : First(SourceIndex(first)),
          Last(SourceIndex(last))
    { }
    constexpr Iterator begin() const { return Iterator(First); }
    constexpr Iterator end() const { return Iterator(First <= Last ? Last + 1 : First); }

private:
    int First, Last;
};

// One T per source, indexed by SourceId only.
template <typename T>
struct BySource {
    T Entries[SourceCount];

    constexpr T& operator[](SourceId id) { return Entries[SourceIndex(id)]; }
    constexpr const T& operator[](SourceId id) const { return Entries[SourceIndex(id)]; }
};
