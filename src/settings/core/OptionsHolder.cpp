/*
 * Takes over the starting options and signals listeners only on commit.
 */
#include "settings/core/OptionsHolder.h"

OptionsHolder::OptionsHolder(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {}

void OptionsHolder::commit() {
    emit changed();
}
