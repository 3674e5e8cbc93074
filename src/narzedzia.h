#pragma once

namespace goniec {

/// Takes over the signals, runs one empty command line and makes the SMTP client ready;
/// `nieudanyImport` if it cannot be.
void przygotujNarzedzia();

} // namespace goniec
