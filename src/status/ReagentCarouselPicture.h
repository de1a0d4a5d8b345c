#pragma once

#include "platform/controls/StdPicture.h"

// The home screen's picture of the reagent carousel, seen from above: twelve wedges round a
// hub, drawn at 153 x 152 pixels and stretched to its control.
StdPicture ReagentCarouselPicture();
