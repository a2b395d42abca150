// A core-library file that reaches up into the engine: the layering check must refuse it.
#include "kestrel/xml/document.h"
