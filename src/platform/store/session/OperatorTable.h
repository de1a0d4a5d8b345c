#pragma once

#include <QLatin1String>

// The operators who may log in. The user ID compares without regard to case; salt and hash
// are base64 text of the bytes of PasswordHash.
namespace OperatorTable {

inline constexpr QLatin1String Name{"Operators"};
inline constexpr QLatin1String UserID{"Op_UserID"};
inline constexpr QLatin1String Salt{"Op_Salt"};
inline constexpr QLatin1String Hash{"Op_Hash"};
inline constexpr QLatin1String Iterations{"Op_Iterations"};
inline constexpr QLatin1String Created{"Op_Created"};

} // namespace OperatorTable
