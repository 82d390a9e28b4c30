#version 330

// Icebergs: bright where they are seen edge-on (FresnelParams: power,
// minimum, factor).
uniform sampler2D diffuseMap;
uniform vec4 FresnelParams;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    float facing = abs(dot(normalize(toEye), normalize(worldNormal)));
    float sheen = FresnelParams.y + FresnelParams.z * pow(1.0 - facing, max(FresnelParams.x, 0.01));
    vec3 ice = texture(diffuseMap, texCoord).rgb;
    fragColour = vec4(ice * (0.7 + sheen), 1.0);
}
