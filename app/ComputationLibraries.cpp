/*
 * Forwards the two computation calls to Zav__Comp and Zav__Est through an unowned object pointer
 * that tests can replace. A static instance calling the linked libraries is both the starting
 * target and the fallback when null is set, so ComputationLibraries always has an object to
 * return.
 */
#include "ComputationLibraries.h"

#include "Zav3.h"
#include "Zav4.h"

namespace {

class LinkedLibraries final : public TComputationLibraries {
public:
    void Comp(const TEventParameters* Params, TPredictionResults* Results,
              const TProblemsWord* ProblemsWord, bool WriteMotivation) override {
        Zav__Comp(Params, Results, ProblemsWord, WriteMotivation);
    }
    void Est(const TEventParameters* Params) override { Zav__Est(Params); }
};

LinkedLibraries linked_;
TComputationLibraries* current_ = &linked_;

} // namespace

TComputationLibraries& ComputationLibraries() {
    return *current_;
}

void SetComputationLibraries(TComputationLibraries* libraries) {
    current_ = libraries != nullptr ? libraries : &linked_;
}
