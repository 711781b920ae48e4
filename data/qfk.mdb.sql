-- qfk.mdb: must exist and open; nothing in it is read.

BEGIN;

-- One trivial table so that the file is a valid database.
CREATE TABLE qfk (
  bz TEXT                                    -- note; the program reads nothing here
);

COMMIT;
