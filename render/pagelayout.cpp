#include "render/pagelayout.h"
