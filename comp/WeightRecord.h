// The weights of the risk model and their file "Zav.wgh": one record of 30
// little-endian doubles (240 bytes, no header). Shared by the computation
// library, which reads the file, and the data tool, which builds and dumps it.
#pragma once

#include "bytes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

// An array indexed from 1, as the model counts incident kinds and pairs
// (kind 1 violence, 2 pushing, 3 accidents; pair 1 overall, 2
// audience-and-media side, 3 organisation-and-authorities side).
template <class T, int N> struct OneBased {
    std::array<T, N> Items{};
    T& operator[](int i) { return Items[static_cast<std::size_t>(i - 1)]; }
    const T& operator[](int i) const { return Items[static_cast<std::size_t>(i - 1)]; }
    bool operator==(const OneBased&) const = default;
};

// The groups of the weights record in file order: the group's name, its
// first double, and the length of its rows (1 for a group with one index).
struct TWeightGroup {
    const char* Name;
    int First;
    int RowLength;
};
inline constexpr std::array<TWeightGroup, 7> kWeightGroups{{{"wTotal", 0, 1},
                                                            {"wFact", 3, 1},
                                                            {"wExpAtt", 6, 4},
                                                            {"wOrgT", 18, 1},
                                                            {"wSubjCat", 21, 1},
                                                            {"wSpare", 24, 1},
                                                            {"wSubjFat", 27, 1}}};

// Where double i (0..29) stands: its group (an index of kWeightGroups) and
// its 1-based index in it; Column is 0 in a group with one index.
struct TWeightPlace {
    int Group;
    int Row;
    int Column;
};
constexpr TWeightPlace WeightPlace(int i) {
    int g = static_cast<int>(kWeightGroups.size()) - 1;
    while (i < kWeightGroups[static_cast<std::size_t>(g)].First)
        --g;
    const TWeightGroup& group = kWeightGroups[static_cast<std::size_t>(g)];
    const int k = i - group.First;
    if (group.RowLength == 1)
        return {g, k + 1, 0};
    return {g, k / group.RowLength + 1, k % group.RowLength + 1};
}

// The weights of the weighted combination, in file order. Doubles 9, 13 and
// 17 (the fourth column of wExpAtt) and wSpare are read but used by nothing;
// note that wSubjFat (27-29) is not next to wSubjCat (21-23).
struct TWeightRecord {
    OneBased<double, 3> wTotal;               // doubles 0-2
    OneBased<double, 3> wFact;                // doubles 3-5
    OneBased<OneBased<double, 4>, 3> wExpAtt; // doubles 6-17, a row of four per kind
    OneBased<double, 3> wOrgT;                // doubles 18-20
    OneBased<double, 3> wSubjCat;             // doubles 21-23
    OneBased<double, 3> wSpare;               // doubles 24-26
    OneBased<double, 3> wSubjFat;             // doubles 27-29

    static constexpr int DoubleCount = 30;
    static constexpr std::size_t ByteSize = 240;

    // Double i (0..29) in file order.
    double& value(int i) { return At(*this, i); }
    double value(int i) const { return At(*this, i); }

    bool operator==(const TWeightRecord&) const = default;

private:
    template <class Self>
    static std::conditional_t<std::is_const_v<Self>, const double&, double&> At(Self& self, int i) {
        const TWeightPlace p = WeightPlace(i);
        switch (p.Group) {
        case 0:
            return self.wTotal[p.Row];
        case 1:
            return self.wFact[p.Row];
        case 2:
            return self.wExpAtt[p.Row][p.Column];
        case 3:
            return self.wOrgT[p.Row];
        case 4:
            return self.wSubjCat[p.Row];
        case 5:
            return self.wSpare[p.Row];
        default:
            return self.wSubjFat[p.Row];
        }
    }
};

namespace zav {

using WeightBytes = std::array<unsigned char, TWeightRecord::ByteSize>;

inline TWeightRecord decodeWeights(const WeightBytes& bytes) {
    TWeightRecord w;
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
        w.value(i) = bytes::getDouble(bytes.data() + 8 * i);
    return w;
}

inline WeightBytes encodeWeights(const TWeightRecord& w) {
    WeightBytes out{};
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
        bytes::putDouble(out.data() + 8 * i, w.value(i));
    return out;
}

// True when every weight is finite and no sum the combination divides by is
// zero or infinite: the weights can be used without a NaN reaching a result.
inline bool weightsUsable(const TWeightRecord& w) {
    for (int i = 0; i < TWeightRecord::DoubleCount; ++i)
        if (!std::isfinite(w.value(i)))
            return false;
    for (int k = 1; k <= 3; ++k) {
        for (int j = 1; j <= 3; ++j) {
            const double mixSum = w.wFact[k] + w.wExpAtt[k][j] + w.wOrgT[k];
            if (mixSum == 0 || !std::isfinite(mixSum))
                return false;
        }
        const double subjSum = w.wSubjCat[k] + w.wSubjFat[k];
        if (subjSum == 0 || !std::isfinite(subjSum))
            return false;
    }
    return true;
}

} // namespace zav
