-- Reference quota book (ckdek.mdb), read only.
-- DEMO CONTENT: invented quotas, among them the eight with entry rules
-- (4, 5, 9, 98, 99, 101, 102, 106). The rule tables have the layout of the
-- hydraulic book and are empty.

BEGIN;

-- The tables every quota book shares.
.read schema/quotabook.sql

-- Bracketed lines: one row per bracketed line position of a quota range.
CREATE TABLE kh (
  s1 INTEGER DEFAULT 0,                      -- first quota of the range
  s2 INTEGER DEFAULT 0,                      -- last quota of the range (included)
  xh INTEGER DEFAULT 0                       -- bracketed line position from 1
);

-- Demo quotas
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (1, NULL, NULL, '钻孔灌注桩泥浆制备', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (4, NULL, NULL, '深层水泥搅拌桩', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (98, NULL, NULL, '高压旋喷桩', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (5, NULL, NULL, '深层水泥搅拌桩 三轴', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (9, NULL, NULL, '粉体喷射搅拌桩', 'm', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (99, NULL, NULL, '高压旋喷桩 三重管法', 'm', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (101, NULL, NULL, '水下抛填袋装砂', 'm3', 100);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (102, NULL, NULL, '水泥搅拌桩 加固体', 'm3', 10);
INSERT INTO degg (de, bh, zjh, demc, dedw, gclsl) VALUES (106, NULL, NULL, '挤密砂桩 陆上', 'm3', 10);

-- Consumptions: unlisted columns keep their default 0
INSERT INTO de (de, de1, de2, de3, de4) VALUES (1, 3.2, 10.5, 0.3, 2);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (4, 8, 1.2, 0.4, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (98, 6.5, 0.6, 2, 1.5, 3);
INSERT INTO de (de, de1, de2, de3, de4) VALUES (5, 7.5, 1.4, 0.45, 1);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (9, 5, 0.8, 0.6, 1.5, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (99, 7, 0.65, 2.2, 1.8, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (101, 4.5, 108, 0.12, 0.06, 2);
INSERT INTO de (de, de1, de2, de3, de4, de5) VALUES (102, 6, 0.5, 1.8, 1.2, 3);
INSERT INTO de (de, de1, de2, de3, de4, de5, de6, de7, de8, de9, de10, de11, de12, de13, de14, de15, de16, de17) VALUES (106, 9.8, 12.4, 0.02, 3, 0.01, 0.6, 2.5, 18, 0.32, 0.08, 0.15, 4, 0.06, 0.01, 2, 0.9, 0.4);

-- Codes and names: unlisted columns stay Null (the lines end there)
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (1, '50-  1- 1', '人工', '26-114- 1', '钻孔灌注桩泥浆', '70-  5-21', '混凝土搅拌机', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (4, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (98, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 4-  1- 8', '普通硅酸盐水泥', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4) VALUES (5, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', '70-  3- 1', '履带式起重机', '27- 46- 1', '其他材料费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (9, '50-  1- 1', '人工', ' 4-  1- 8', '普通硅酸盐水泥', '70-  3- 1', '履带式起重机', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (99, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 4-  1- 9', '普通硅酸盐水泥', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (101, '50-  1- 1', '人工', ' 5-  9- 1', '中粗砂', '60-  6- 7', '自航驳', '60-  7- 3', '拖轮', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5) VALUES (102, '50-  1- 1', '人工', '70-  3- 1', '履带式起重机', ' 4-  1- 8', '普通硅酸盐水泥', '24- 41- 1', '水', '70- 11-35', '其他机械费');
INSERT INTO xm (de, bh1, mc1, bh2, mc2, bh3, mc3, bh4, mc4, bh5, mc5, bh6, mc6, bh7, mc7, bh8, mc8, bh9, mc9, bh10, mc10, bh11, mc11, bh12, mc12, bh13, mc13, bh14, mc14, bh15, mc15, bh16, mc16, bh17, mc17) VALUES (106, '50-  1- 1', '人工', ' 5-  9- 1', '中粗砂', ' 4-  1- 8', '普通硅酸盐水泥', '24- 41- 1', '水', ' 3- 22- 1', '垫板', ' 1- 40- 1', '铁件', '13-167- 7', '柴油', '24- 53- 1', '电', '70-  3- 1', '履带式起重机', '70-  1- 2', '单斗挖掘机', '70-  5-21', '混凝土搅拌机', '27- 55- 1', '钻头摊销费', '70-  7- 5', '柴油发电机', '60-  6- 7', '自航驳', '70- 11-35', '其他机械费', ' 5- 49-30', '碎石', '70-  2- 3', '载重汽车');

-- Bracketed lines
INSERT INTO kh (s1, s2, xh) VALUES (1, 1, 3);
INSERT INTO kh (s1, s2, xh) VALUES (4, 5, 4);

COMMIT;
