#pragma once

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

struct lua_State;

namespace tolv {

class CMangaFilterProgram;
namespace manga_filter_program {
struct TRunContext;
}

// How a host function reads its arguments. Every number is held to a finite bound before use (NaN reads
// as 0), so that no script value reaches the engine unbounded; integers truncate toward zero.
class TScriptCall {
public:
    // Bound of every number a script passes.
    static constexpr double valueBound = 1.0e9;

    TScriptCall(lua_State* state, const char* name);

    // The run in progress; null outside a run (the top level of a script while it loads).
    manga_filter_program::TRunContext* context() const { return context_; }
    // The program of the call (set whenever context is).
    CMangaFilterProgram* program() const { return program_; }
    int count() const { return count_; }

    // The argument at a position from 1 (0 for a missing one or one that is not a number).
    double number(int index) const;
    int32_t integer(int index) const;
    // "count" reading: with 1..max arguments the first ones, else none (every default stays).
    bool countTakes(int max, int position) const { return count_ >= 1 && count_ <= max && position <= count_; }
    // "last" reading: the last argument, when there is one.
    bool hasLast() const { return count_ >= 1; }
    double lastNumber() const { return number(count_); }
    int32_t lastInteger() const { return integer(count_); }
    // "fixed k" reading: parameter j (from 0) from the last k arguments.
    double fixedNumber(int k, int j) const { return number(count_ - k + 1 + j); }
    int32_t fixedInteger(int k, int j) const { return integer(count_ - k + 1 + j); }

    // "<name> called with: a, b" (values in the standard stream format), or "<name> called".
    template <class... Values>
    void called(const Values&... values) const
    {
        std::ostringstream text;
        text << name_;
        if constexpr (sizeof...(Values) == 0) {
            text << " called";
        } else {
            text << " called with: ";
            const char* separator = "";
            ((text << separator << values, separator = ", "), ...);
        }
        send(text.str());
    }
    void calledWithText(const std::string& values) const { send(std::string(name_) + " called with: " + values); }
    void finished() const { send(std::string(name_) + " finished"); }
    // Pushes the results, reports them and gives their count.
    int returns(std::initializer_list<int64_t> values) const;

private:
    void send(const std::string& text) const;

    lua_State* state_;
    const char* name_;
    CMangaFilterProgram* program_ = nullptr;
    manga_filter_program::TRunContext* context_ = nullptr;
    int count_ = 0;
};

} // namespace tolv
