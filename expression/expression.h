// Everything the rest of the program uses of the expression module.
#pragma once

#include "expression/compil.h"
#include "expression/error.h"
#include "expression/fonction.h"
#include "expression/memory.h"
#include "expression/polonais.h"
#include "expression/string.h"
