#include "Zav4.h"

#include "Zav_41.h"

void Zav__Est(const TEventParameters* Params) {
    RunEstimation(*Params);
}
