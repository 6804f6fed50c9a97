#include "render/daypage.h"
