#include "tralvo/text/whitespace.hpp"
