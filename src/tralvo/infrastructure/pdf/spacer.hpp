#pragma once

namespace tralvo::infrastructure::pdf {

// A vertical gap in the flow. One that does not fit ends the page and is
// dropped.
struct Spacer {
    double width = 1.0;
    double height = 0.0;
};

}  // namespace tralvo::infrastructure::pdf
