// The engine's in-place interface: TZorvan, the engine of each thread and its constant cache, the
// message hook and the regional separators.
//
// A program that computes in place (x.Multiply(y, p) rather than x * y) includes this header and
// links Zorvan::engine, as a program using the value type <zorvan/decimal.h> does.
#pragma once

#include "float/constants.h"
#include "float/engine.h"
#include "float/messages.h"
#include "float/zorvan.h"
#include "platform/message_box.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"
