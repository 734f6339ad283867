#pragma once

#include "ui/shell/window_hooks.h"

// Runs the window's command slots as the command log sees them: only the outermost of nested commands
// reaches the log, under the name the log knows it by.
class CommandRunner {
public:
    explicit CommandRunner(const TWindowHooks& hooks) : hooks_(hooks) {}

    // A connection's receiver that runs the target's member as a command.
    template <class Target, class... Args>
    auto slot(const char* name, Target* target, void (Target::*run)(Args...))
    {
        return [this, name, target, run](Args... args) {
            const TScope command(*this, name);
            (target->*run)(args...);
        };
    }
    // A connection's receiver that runs the callable as a command.
    template <class Run>
    auto slot(const char* name, Run run)
    {
        return [this, name, run] {
            const TScope command(*this, name);
            run();
        };
    }

private:
    class TScope {
    public:
        TScope(CommandRunner& runner, const char* name) : runner_(runner)
        {
            if (runner_.depth_++ == 0 && runner_.hooks_.commandLog)
                runner_.hooks_.commandLog(name);
        }
        ~TScope() { --runner_.depth_; }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        CommandRunner& runner_;
    };

    const TWindowHooks& hooks_;
    int depth_ = 0;
};
