#include "platform/ui/LibraryWarmUp.h"

#include "platform/core/Cp932.h"

#include <QBuffer>
#include <QImageReader>

LibraryWarmUp::LibraryWarmUp()
    : m_thread([] {
          // Data of no format and no file name: the reader asks every
          // plugin, which loads them all.
          QBuffer nothing;
          nothing.open(QIODevice::ReadOnly);
          QImageReader(&nothing).canRead();
          Cp932::decode(QByteArrayLiteral("\x82\xa0"));
      }) {}

LibraryWarmUp::~LibraryWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
}
