/*
 * Outcome of a catalog update; a value-initialised result reads as None.
 */
#pragma once

enum class CatalogUpdateResult { None = 0, Updated = 1, Failed = 2 };
