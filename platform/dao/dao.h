// The database engine: SQLite 3 with the vocabulary the data server needs
// (database, recordset, field, transaction). Errors are automation::Error
// with source "DAO" (errors.h).
#pragma once

#include "dao/collation.h"
#include "dao/database.h"
#include "dao/errors.h"
#include "dao/recordset.h"
#include "dao/transaction.h"
