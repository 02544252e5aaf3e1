#pragma once

#include <functional>
#include <map>
#include <string>

class QCPatch;

/// The control that sends an inspector's action: a row of buttons of which one was clicked.
struct SegmentedControl {
    int selectedSegment = -1;

    bool isSelectedForSegment(int segment) const { return segment == selectedSegment; }
};

/// The settings panel of a `QCPatch`: a name, a title and actions. Nothing is drawn.
class QCInspector {
public:
    using Action = std::function<void(const SegmentedControl& sender)>;

    explicit QCInspector(QCPatch& patch) : m_patch(patch) {}
    QCInspector(const QCInspector&) = delete;
    QCInspector& operator=(const QCInspector&) = delete;
    virtual ~QCInspector() = default;

    virtual std::string viewNibName() const = 0;
    virtual std::string viewTitle() const = 0;
    QCPatch& patch() const { return m_patch; }

    /// False if the inspector has no action of that name.
    bool sendAction(const std::string& name, const SegmentedControl& sender) const {
        const auto action = m_actions.find(name);
        if (action == m_actions.end())
            return false;
        action->second(sender);
        return true;
    }

protected:
    void addAction(const std::string& name, Action action) { m_actions[name] = std::move(action); }

private:
    QCPatch& m_patch;
    std::map<std::string, Action> m_actions;
};
