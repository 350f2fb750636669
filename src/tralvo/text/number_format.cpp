#include "tralvo/text/number_format.hpp"
