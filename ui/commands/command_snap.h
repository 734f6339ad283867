#pragma once

// The snap steps that the snap refresh flag names: the bars' snap action of the engine's mode checked,
// and the engine's guide of its mode put back unless one is being placed.
class ICommandSnap {
public:
    virtual ~ICommandSnap() = default;

    virtual void applySnapButton() = 0;
    virtual void reapplySnapGuide() = 0;
};
