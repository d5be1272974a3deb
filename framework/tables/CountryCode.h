// Windows locale identifiers (LCIDs) with the ISO 3166-1 alpha-2 and alpha-3 codes of
// their country or region, in ascending LCID order. A member is named after its alpha-2
// code and LCID; the two regions carry their UN M.49 area numbers as both codes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/Enumeration.h"

namespace Pallex {

class CountryCode final : public Enumeration {
public:
    static const CountryCode SA1025;
    static const CountryCode BG1026;
    static const CountryCode ES1027;
    static const CountryCode TW1028;
    static const CountryCode CZ1029;
    static const CountryCode DK1030;
    static const CountryCode DE1031;
    static const CountryCode GR1032;
    static const CountryCode US1033;
    static const CountryCode FI1035;
    static const CountryCode FR1036;
    static const CountryCode IL1037;
    static const CountryCode HU1038;
    static const CountryCode IS1039;
    static const CountryCode IT1040;
    static const CountryCode JP1041;
    static const CountryCode KR1042;
    static const CountryCode NL1043;
    static const CountryCode NO1044;
    static const CountryCode PL1045;
    static const CountryCode BR1046;
    static const CountryCode CH1047;
    static const CountryCode RO1048;
    static const CountryCode RU1049;
    static const CountryCode HR1050;
    static const CountryCode SK1051;
    static const CountryCode AL1052;
    static const CountryCode SE1053;
    static const CountryCode TH1054;
    static const CountryCode TR1055;
    static const CountryCode PK1056;
    static const CountryCode ID1057;
    static const CountryCode UA1058;
    static const CountryCode BY1059;
    static const CountryCode SI1060;
    static const CountryCode EE1061;
    static const CountryCode LV1062;
    static const CountryCode LT1063;
    static const CountryCode TJ1064;
    static const CountryCode IR1065;
    static const CountryCode VN1066;
    static const CountryCode AM1067;
    static const CountryCode AZ1068;
    static const CountryCode ES1069;
    static const CountryCode DE1070;
    static const CountryCode MK1071;
    static const CountryCode ZA1072;
    static const CountryCode ZA1073;
    static const CountryCode ZA1074;
    static const CountryCode ZA1076;
    static const CountryCode ZA1077;
    static const CountryCode ZA1078;
    static const CountryCode GE1079;
    static const CountryCode FO1080;
    static const CountryCode IN1081;
    static const CountryCode MT1082;
    static const CountryCode NO1083;
    static const CountryCode MY1086;
    static const CountryCode KZ1087;
    static const CountryCode KG1088;
    static const CountryCode KE1089;
    static const CountryCode TM1090;
    static const CountryCode UZ1091;
    static const CountryCode RU1092;
    static const CountryCode IN1093;
    static const CountryCode IN1094;
    static const CountryCode IN1095;
    static const CountryCode IN1096;
    static const CountryCode IN1097;
    static const CountryCode IN1098;
    static const CountryCode IN1099;
    static const CountryCode IN1100;
    static const CountryCode IN1101;
    static const CountryCode IN1102;
    static const CountryCode IN1103;
    static const CountryCode MN1104;
    static const CountryCode CN1105;
    static const CountryCode GB1106;
    static const CountryCode KH1107;
    static const CountryCode LA1108;
    static const CountryCode MM1109;
    static const CountryCode ES1110;
    static const CountryCode IN1111;
    static const CountryCode SY1114;
    static const CountryCode LK1115;
    static const CountryCode US1116;
    static const CountryCode CA1117;
    static const CountryCode ET1118;
    static const CountryCode NP1121;
    static const CountryCode NL1122;
    static const CountryCode AF1123;
    static const CountryCode PH1124;
    static const CountryCode MV1125;
    static const CountryCode NG1128;
    static const CountryCode NG1130;
    static const CountryCode BO1131;
    static const CountryCode ZA1132;
    static const CountryCode RU1133;
    static const CountryCode LU1134;
    static const CountryCode GL1135;
    static const CountryCode NG1136;
    static const CountryCode ET1138;
    static const CountryCode ET1139;
    static const CountryCode PY1140;
    static const CountryCode US1141;
    static const CountryCode SO1143;
    static const CountryCode CN1144;
    static const CountryCode CL1146;
    static const CountryCode CA1148;
    static const CountryCode FR1150;
    static const CountryCode CN1152;
    static const CountryCode NZ1153;
    static const CountryCode FR1154;
    static const CountryCode FR1155;
    static const CountryCode FR1156;
    static const CountryCode RU1157;
    static const CountryCode GT1158;
    static const CountryCode RW1159;
    static const CountryCode SN1160;
    static const CountryCode AF1164;
    static const CountryCode GB1169;
    static const CountryCode IQ1170;
    static const CountryCode IQ2049;
    static const CountryCode ES2051;
    static const CountryCode CN2052;
    static const CountryCode CH2055;
    static const CountryCode GB2057;
    static const CountryCode MX2058;
    static const CountryCode BE2060;
    static const CountryCode CH2064;
    static const CountryCode BE2067;
    static const CountryCode NO2068;
    static const CountryCode PT2070;
    static const CountryCode MD2072;
    static const CountryCode CS2074;
    static const CountryCode FI2077;
    static const CountryCode IN2080;
    static const CountryCode AZ2092;
    static const CountryCode DE2094;
    static const CountryCode BW2098;
    static const CountryCode SE2107;
    static const CountryCode IE2108;
    static const CountryCode BN2110;
    static const CountryCode UZ2115;
    static const CountryCode BD2117;
    static const CountryCode PK2118;
    static const CountryCode LK2121;
    static const CountryCode CN2128;
    static const CountryCode PK2137;
    static const CountryCode CA2141;
    static const CountryCode DZ2143;
    static const CountryCode IN2145;
    static const CountryCode SN2151;
    static const CountryCode EC2155;
    static const CountryCode ER2163;
    static const CountryCode EG3073;
    static const CountryCode HK3076;
    static const CountryCode AT3079;
    static const CountryCode AU3081;
    static const CountryCode ES3082;
    static const CountryCode CA3084;
    static const CountryCode CS3098;
    static const CountryCode FI3131;
    static const CountryCode MN3152;
    static const CountryCode PE3179;
    static const CountryCode ID4096;
    static const CountryCode LY4097;
    static const CountryCode SG4100;
    static const CountryCode LU4103;
    static const CountryCode CA4105;
    static const CountryCode GT4106;
    static const CountryCode CH4108;
    static const CountryCode BA4122;
    static const CountryCode NO4155;
    static const CountryCode MA4191;
    static const CountryCode DZ5121;
    static const CountryCode MO5124;
    static const CountryCode LI5127;
    static const CountryCode NZ5129;
    static const CountryCode CR5130;
    static const CountryCode LU5132;
    static const CountryCode BA5146;
    static const CountryCode SE5179;
    static const CountryCode MA6145;
    static const CountryCode IE6153;
    static const CountryCode PA6154;
    static const CountryCode MC6156;
    static const CountryCode BA6170;
    static const CountryCode NO6203;
    static const CountryCode TN7169;
    static const CountryCode ZA7177;
    static const CountryCode DO7178;
    static const CountryCode BA7194;
    static const CountryCode SE7227;
    static const CountryCode OM8193;
    static const CountryCode JM8201;
    static const CountryCode VE8202;
    static const CountryCode RE8204;
    static const CountryCode BA8218;
    static const CountryCode FI8251;
    static const CountryCode YE9217;
    static const CountryCode Caribbean9225;
    static const CountryCode CO9226;
    static const CountryCode CD9228;
    static const CountryCode RS9242;
    static const CountryCode FI9275;
    static const CountryCode SY10241;
    static const CountryCode BZ10249;
    static const CountryCode PE10250;
    static const CountryCode SN10252;
    static const CountryCode RS10266;
    static const CountryCode JO11265;
    static const CountryCode TT11273;
    static const CountryCode AR11274;
    static const CountryCode CM11276;
    static const CountryCode ME11290;
    static const CountryCode LB12289;
    static const CountryCode ZW12297;
    static const CountryCode EC12298;
    static const CountryCode CI12300;
    static const CountryCode ME12314;
    static const CountryCode KW13313;
    static const CountryCode PH13321;
    static const CountryCode CL13322;
    static const CountryCode ML13324;
    static const CountryCode AE14337;
    static const CountryCode UY14346;
    static const CountryCode MA14348;
    static const CountryCode BH15361;
    static const CountryCode HK15369;
    static const CountryCode PY15370;
    static const CountryCode HT15372;
    static const CountryCode QA16385;
    static const CountryCode IN16393;
    static const CountryCode BO16394;
    static const CountryCode MY17417;
    static const CountryCode SV17418;
    static const CountryCode SG18441;
    static const CountryCode HN18442;
    static const CountryCode NI19466;
    static const CountryCode PR20490;
    static const CountryCode US21514;
    static const CountryCode LatinAmerica22538;

    static std::vector<const Enumeration*> Members();

    int Lcid() const noexcept { return Value(); }
    const std::string& Iso3166P1Alpha2() const noexcept { return iso3166P1Alpha2_; }
    const std::string& Iso3166P1Alpha3() const noexcept { return iso3166P1Alpha3_; }

    // The alpha-2 code of the member with that LCID; defaultValue when none has it.
    static std::optional<std::string> LcidToIso3166P1Alpha2(int lcid, std::optional<std::string> defaultValue);
    // The alpha-2 code of the first member, in order, whose alpha-3 code is exactly the
    // given one; defaultValue for an absent code, one not three characters long, or one
    // no member has.
    static std::optional<std::string> Iso3166P1Alpha3ToIso3166P1Alpha2(const std::optional<std::string>& iso3166P1Alpha3,
                                                                       std::optional<std::string> defaultValue);

private:
    CountryCode(int lcid, std::string name, std::string iso3166P1Alpha2, std::string iso3166P1Alpha3)
        : Enumeration(lcid, std::move(name)),
          iso3166P1Alpha2_(std::move(iso3166P1Alpha2)),
          iso3166P1Alpha3_(std::move(iso3166P1Alpha3)) {}

    std::string iso3166P1Alpha2_;
    std::string iso3166P1Alpha3_;
};

}  // namespace Pallex
