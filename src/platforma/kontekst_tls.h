#pragma once

#include <openssl/types.h>

namespace goniec {

/// The run's one client context, made at the first call, which takes only TLS 1.2 or newer and a
/// chain that the system, `SSL_CERT_DIR` or `SSL_CERT_FILE` trusts; `nieudanyImport` if it fails.
SSL_CTX& kontekstTls();

} // namespace goniec
