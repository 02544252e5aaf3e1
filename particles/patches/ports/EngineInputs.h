#pragma once

#include "host/api/ports/ValuePorts.h"
#include "particles/engine/looks/ZEP_Rgba.h"
#include "particles/engine/values/ZEP_HasValues.h"

#include <array>

// An input reaches the engine only in a frame in which it changed. In between, the value is the simulation's.

/// Three number inputs that make a vector. They are named "name X", "name Y" and "name Z".
struct VectorPorts {
    VectorPorts(Node* node, const std::array<std::string, 3>& keys, const std::string& name,
                const std::array<double, 3>& defaults = {});

    Vector3f vectorValue() const { return {x.floatValue(), y.floatValue(), z.floatValue()}; }
    bool wasUpdated() const { return anyUpdated(x, y, z); }

    QCNumberPort x;
    QCNumberPort y;
    QCNumberPort z;
};

/// The port's colour, half-way between normal and additive blending.
ZEP_Rgba engineColorOf(const QCColorPort& port);

void copyIfUpdated(const QCNumberPort& port, float& field);
void copyIfUpdated(const QCIndexPort& port, int& field);
void copyIfUpdated(const QCBooleanPort& port, bool& field);
void copyIfUpdated(const QCColorPort& port, ZEP_Rgba& field);
/// Component by component.
void copyIfUpdated(const VectorPorts& ports, Vector3f& field);

/// As `copyIfUpdated`; then, changed or not, the direction is brought to length 1 unless it is 0.
void steer(const VectorPorts& ports, Vector3f& direction);

/// Sets a key to the port's number.
void sendIfUpdated(const QCNumberPort& port, ZEP_HasValues& receiver, const char* key);
