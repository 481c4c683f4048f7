#include "records/ServerRoles.h"

#include <QRegularExpression>

namespace records {

QString roleNameProblem(const QString &name) {
  static const QRegularExpression form(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
  if (!form.match(name).hasMatch() || name.startsWith(QLatin1String("pg_")))
    return QStringLiteral(
               "角色名稱「%1」不能用：只能用小寫英文字母、數字和底線（_），最多 63 "
               "個字元，不能以數字或 pg_ 開頭。")
        .arg(name);
  return QString();
}

QString databaseNameProblem(const QString &name) {
  bool bad = name.isEmpty() || name.toUtf8().size() > 63;
  for (const QChar c : name)
    bad = bad || c.category() == QChar::Other_Control || c == QLatin1Char('"') ||
          c == QLatin1Char('.');
  if (!bad) return QString();
  return QStringLiteral("資料庫名稱「%1」不能用：要有 1 到 63 個字元，不能有引號、句點或控制字元。")
      .arg(name);
}

QStringList roomRoleStatements(const RoleSetup &setup, const SqlQuoting &quote) {
  const QString pupils = quote.name(setup.roles.pupils);
  const QString teacher = quote.name(setup.roles.teacher);
  const QString both = pupils + QStringLiteral(", ") + teacher;
  const QString database = quote.name(setup.database);
  const QString schema = quote.name(setup.schema);
  // "policy ... does not exist, skipping" and the like are nothing worth a line of output.
  QStringList sql{QStringLiteral("SET LOCAL client_min_messages = warning")};

  // The roles, made once; each may log in and do nothing else of its own.
  for (const QString &role : {pupils, teacher}) {
    sql << QStringLiteral(
               "DO $$ BEGIN CREATE ROLE %1 LOGIN; EXCEPTION WHEN duplicate_object THEN "
               "NULL; END $$")
               .arg(role);
    sql << QStringLiteral(
               "ALTER ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
               "NOBYPASSRLS NOINHERIT")
               .arg(role);
  }
  if (!setup.pupilsVerifier.isEmpty())
    sql << QStringLiteral("ALTER ROLE %1 PASSWORD %2")
               .arg(pupils, quote.text(setup.pupilsVerifier));
  if (!setup.teacherVerifier.isEmpty())
    sql << QStringLiteral("ALTER ROLE %1 PASSWORD %2")
               .arg(teacher, quote.text(setup.teacherVerifier));

  // Into the database and its schema, nothing more; nobody else gets in by default, and nobody
  // but the owner makes objects in the schema (which a SECURITY DEFINER function could be led to).
  sql << QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(database);
  sql << QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, both);
  sql << QStringLiteral("REVOKE CREATE ON SCHEMA %1 FROM PUBLIC").arg(schema);
  sql << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, both);

  // From a clean slate, so that a second run leaves exactly these rights.
  sql << QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(schema, both);
  sql << QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(schema, both);

  // The pupils' computers: the schema's version, the class's names and seats (and adding the
  // pupil of an answer), answers added, the room's choices (today's round among them).
  sql << QStringLiteral("GRANT SELECT ON schema_version TO %1").arg(both);
  sql << QStringLiteral(
             "GRANT SELECT (id, name, retired, created, seat), INSERT (name, retired, "
             "created) ON pupils TO %1")
             .arg(pupils);
  sql << QStringLiteral("GRANT INSERT ON answers TO %1").arg(pupils);
  sql << QStringLiteral("GRANT USAGE ON SEQUENCE pupils_id_seq, answers_kept_seq TO %1")
             .arg(pupils);
  sql << QStringLiteral("GRANT SELECT ON settings TO %1").arg(pupils);
  sql << QStringLiteral("ALTER TABLE settings ENABLE ROW LEVEL SECURITY");
  sql << QStringLiteral("DROP POLICY IF EXISTS room_choices ON settings");
  sql << QStringLiteral(
             "CREATE POLICY room_choices ON settings FOR SELECT TO %1 USING (key LIKE "
             "'room.%')")
             .arg(pupils);

  // The teacher's view: everything read, the class list and the settings changed.
  sql << QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, teacher);
  sql << QStringLiteral("GRANT INSERT, UPDATE ON pupils, settings TO %1").arg(teacher);
  sql << QStringLiteral("GRANT USAGE ON SEQUENCE pupils_id_seq TO %1").arg(teacher);
  sql << QStringLiteral("DROP POLICY IF EXISTS teacher_settings ON settings");
  sql << QStringLiteral(
             "CREATE POLICY teacher_settings ON settings TO %1 USING (true) WITH CHECK "
             "(true)")
             .arg(teacher);

  // The triggers on answers keep the running totals with their owner's rights, whoever adds.
  sql << QStringLiteral(
      "DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT DISTINCT t.tgfoid::regprocedure FROM "
      "pg_trigger t WHERE t.tgrelid = 'answers'::regclass AND NOT t.tgisinternal LOOP EXECUTE "
      "format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = pg_catalog, %I', f, "
      "current_schema()); EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f); END LOOP; "
      "END $$");
  return sql;
}

}  // namespace records
