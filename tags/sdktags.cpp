#include "tags/sdktags.h"
