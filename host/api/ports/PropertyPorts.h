/*
 * Turns the value ports into inputs that are read by a call and outputs with a public setter. Both
 * templates inherit the constructors, so these ports are declared just like the ports they wrap.
 */
#pragma once

#include "host/api/ports/ValuePorts.h"

// The ports of the public interface. A patch reads an input by calling it, `inputRadius()`, and writes an output
// with `outputStructure.set(…)`.

template <class Port, auto read>
class PropertyInput final : public Port {
public:
    using Port::Port;
    // The getter is a template argument, so each alias fixes at compile time what the call
    // returns: a double for NumberInput, an int for IndexInput.
    auto operator()() const { return (this->*read)(); }
};

// The answer of `setValue` is dropped: a value of the wrong kind silently becomes the type's
// default.
template <class Port>
class PropertyOutput final : public Port {
public:
    using Port::Port;
    void set(const Value& value) { this->setValue(value); }
};

using NumberInput = PropertyInput<QCNumberPort, &QCNumberPort::doubleValue>;
using IndexInput = PropertyInput<QCIndexPort, &QCIndexPort::indexValue>;
using BooleanInput = PropertyInput<QCBooleanPort, &QCBooleanPort::booleanValue>;
using StringInput = PropertyInput<QCStringPort, &QCStringPort::stringValue>;
using ColorInput = PropertyInput<QCColorPort, &QCColorPort::getRedGreenBlueAlpha>;
using StructureInput = PropertyInput<QCStructurePort, &QCStructurePort::structureValue>;
using ImageInput = PropertyInput<QCImagePort, &QCImagePort::imageValue>;

using NumberOutput = PropertyOutput<QCNumberPort>;
using IndexOutput = PropertyOutput<QCIndexPort>;
using BooleanOutput = PropertyOutput<QCBooleanPort>;
using StringOutput = PropertyOutput<QCStringPort>;
using ColorOutput = PropertyOutput<QCColorPort>;
using StructureOutput = PropertyOutput<QCStructurePort>;
