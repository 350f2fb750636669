#include "tralvo/text/casefold.hpp"
