#include "tralvo/text/number_parse.hpp"
