#include "tralvo/text/utf8.hpp"
