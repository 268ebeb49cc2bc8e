#!/usr/bin/env bash
# Runs an SQL script in an in-memory SQLite database with foreign keys on and in a throwaway PostgreSQL cluster
# started in a temporary folder, stopping at the first error; prints the tables and foreign keys each database
# then holds, one per line, sorted.
# Usage: run_sql_in_databases.sh <script.sql>
set -euo pipefail
script=$(readlink -f "$1")

echo "[sqlite]"
{ echo "PRAGMA foreign_keys=ON;"; cat "$script"; } | sqlite3 -bail :memory: >/dev/null
{
  echo "PRAGMA foreign_keys=ON;"
  cat "$script"
  echo ".mode list"
  echo "SELECT 'table ' || name FROM sqlite_schema WHERE type='table';"
  echo "SELECT 'fk ' || m.name || '.' || f.\"from\" || ' -> ' || f.\"table\" || '.' || f.\"to\" FROM sqlite_schema m, pragma_foreign_key_list(m.name) f WHERE m.type='table';"
} | sqlite3 -bail :memory: | sort

echo "[postgresql]"
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
work=$(mktemp -d)
chmod 755 "$work"
as_db_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$work"
  as_db_user=(runuser -u postgres --)
fi
cp "$script" "$work/script.sql"
chmod 644 "$work/script.sql"
cleanup() {
  "${as_db_user[@]}" "$bin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
"${as_db_user[@]}" "$bin/initdb" -D "$work/data" -A trust -U tester >/dev/null
"${as_db_user[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/log" -w \
  -o "-k $work -c listen_addresses='' -p 54329" start >/dev/null
psql=("${as_db_user[@]}" "$bin/psql" -h "$work" -p 54329 -U tester -d postgres -v ON_ERROR_STOP=1 -q -X)
"${psql[@]}" -f "$work/script.sql" >/dev/null
"${psql[@]}" -At -c "SELECT 'table ' || table_name FROM information_schema.tables WHERE table_schema='public'
  UNION ALL
  SELECT 'fk ' || c.conrelid::regclass::text || '.' || a.attname || ' -> ' || c.confrelid::regclass::text || '.' || af.attname
  FROM pg_constraint c
  JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
  JOIN pg_attribute af ON af.attrelid = c.confrelid AND af.attnum = c.confkey[1]
  WHERE c.contype = 'f'" | sort
