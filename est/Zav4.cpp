#include "Zav4.h"

#include "Zav_41.h"
#include "report_unexpected.h"

void Zav__Est(const TEventParameters* Params) {
    // No exception leaves the export (one of the second reading thread
    // arrives here too): anything unexpected is reported.
    try {
        RunEstimation(*Params);
    } catch (...) {
        ReportUnexpected();
    }
}
