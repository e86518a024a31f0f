#ifndef TARNEL_PIPELINE_ENGINESETTINGS_H
#define TARNEL_PIPELINE_ENGINESETTINGS_H

namespace tarnel::detail {

// The fixed settings of the searches.
const double kSegLmWeight = 0.3;
const int kPosOrder = 2;

}  // namespace tarnel::detail

#endif
