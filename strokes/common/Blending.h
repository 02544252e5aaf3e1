#pragma once

#include "host/api/ports/PropertyPorts.h"

/// In the order of the menu.
enum class Blending { over, add, alpha };

/// The blending menu of every stroke patch.
class BlendingInput final : public QCIndexPort {
public:
    BlendingInput(Node* node, std::string name, Blending defaultItem);

    /// Sets the chosen blend function. Whether blending is on is up to the patch.
    void setBlendFunction() const;
};
