// The toolkit's public face: lists, gadgets, the dialog loop, layout, menus and key names.
#pragma once

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/dialog_timer.h"
#include "gui/frame.h"
#include "gui/gadget.h"
#include "gui/gridgroup.h"
#include "gui/group.h"
#include "gui/key_names.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "gui/node.h"
