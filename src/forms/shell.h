#pragma once

#include <QString>

namespace forms {

// Hands a document, web address or mail link to the desktop, which opens it
// with whatever application it associates with it. The outcome is the
// desktop's business: callers learn nothing of it.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void open(const QString &target) = 0;
};

// The desktop's own opener. A target without a scheme is a file name taken
// relative to the current directory at the moment of the call.
class DesktopShell final : public Shell
{
public:
    void open(const QString &target) override;
};

} // namespace forms
