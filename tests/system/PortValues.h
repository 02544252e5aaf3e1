#pragma once

#include "host/api/ports/QCPort.h"
#include "tests/system/Dice.h"

/// What a port must survive: its bounds, 0, negative, huge, infinite and not-a-number; structures that are empty,
/// ragged, nested wrongly or full of text; tiny and odd images; paths to all sorts of things.
std::vector<Value> awkwardValuesFor(const QCPort& port);

/// A value such as a user would give, so that the patch has work to do.
Value ordinaryValueFor(const QCPort& port, Dice& dice);
