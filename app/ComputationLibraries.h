// The two library calls of the program behind one small interface, so tests
// can stand in for the computation libraries. The default calls Zav__Comp of
// Zav3 and Zav__Est of Zav4.
#pragma once

#include "zav_types.h"

class TComputationLibraries {
public:
    virtual ~TComputationLibraries() = default;
    // See Zav__Comp: the caller owns the three records.
    virtual void Comp(const TEventParameters* Params, TPredictionResults* Results,
                      const TProblemsWord* ProblemsWord, bool WriteMotivation) = 0;
    // See Zav__Est.
    virtual void Est(const TEventParameters* Params) = 0;
};

// The libraries in force.
TComputationLibraries& ComputationLibraries();

// ---- Seam ----
// Puts `libraries` in force (not owned); null restores the real libraries.
void SetComputationLibraries(TComputationLibraries* libraries);
