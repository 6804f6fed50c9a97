#include "render/monthpage.h"
