#pragma once

// The custom widgets: IconButton, RoundedCard, StatCard, Card, BarRow,
// DataTable and ScrollableFrame. Each constructor takes the parent's path and the Theme, then
// its options; make them with tk::create<T>(...). Colours are read from the
// theme when a widget is built.

#include "tralvo/presentation/widgets/bar_row.hpp"
#include "tralvo/presentation/widgets/card.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/presentation/widgets/rounded_card.hpp"
#include "tralvo/presentation/widgets/scrollable_frame.hpp"
#include "tralvo/presentation/widgets/stat_card.hpp"
