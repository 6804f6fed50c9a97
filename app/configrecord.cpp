#include "app/configrecord.h"
