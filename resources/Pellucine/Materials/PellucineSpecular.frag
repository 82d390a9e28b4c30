#version 330

// The texture lit by the scene's ambient light and its first light, with a
// highlight of tunable strength ("specularLevel") and sharpness
// ("specularPower"). FLAT shades every face with its own plane's normal, as
// the hard-edged flip cards want.

uniform sampler2D diffuseMap;
uniform vec4 ambientColour;
uniform vec4 lightPosition;
uniform vec4 lightDiffuse;
uniform vec4 lightSpecular;
uniform vec3 eyePosition;
uniform vec4 diffuseColour;
uniform float specularLevel;
uniform float specularPower;

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
#ifdef FLAT
    vec3 n = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
#else
    vec3 n = normalize(worldNormal);
#endif
    vec3 toLight = normalize(lightPosition.xyz - worldPosition * lightPosition.w);
    vec3 toEye = normalize(eyePosition - worldPosition);
    if (dot(n, toEye) < 0.0)
        n = -n;
    float lit = max(dot(n, toLight), 0.0);
    float glint = pow(max(dot(reflect(-toLight, n), toEye), 0.0), max(specularPower, 1.0)) * specularLevel;
    vec4 texel = texture(diffuseMap, texCoord);
    vec3 colour = texel.rgb * diffuseColour.rgb * (ambientColour.rgb + lightDiffuse.rgb * lit) + lightSpecular.rgb * glint;
    fragColour = vec4(colour, texel.a * diffuseColour.a);
}
