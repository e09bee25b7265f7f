// Sets a flag for the length of a scope and puts back the value it found, so a question or fill
// nested inside another can never clear the outer one's flag early:
//
//     const Flag_Guard filling(Flag_Preset_Loading);
//     const Answer answer = With_Flag(App().Flag_PopUp_Message, [&] { return Message_Dialog(request); });
#pragma once

#include <utility>

class Flag_Guard {
public:
    explicit Flag_Guard(bool& flag, bool value = true) : m_flag(flag), m_found(flag) { flag = value; }
    ~Flag_Guard() { m_flag = m_found; }
    Flag_Guard(const Flag_Guard&) = delete;
    Flag_Guard& operator=(const Flag_Guard&) = delete;

    // The value the flag had when the guard took it.
    bool Found() const { return m_found; }

private:
    bool& m_flag;
    const bool m_found;
};

// Runs work with flag set and returns what it returns; the flag gets back the value it had.
template <class Work>
decltype(auto) With_Flag(bool& flag, Work&& work)
{
    const Flag_Guard guard(flag);
    return std::forward<Work>(work)();
}
